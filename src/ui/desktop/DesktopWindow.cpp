#include "ui/desktop/DesktopWindow.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace gloam {

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void SetAlwaysOnTop(QWidget* window, bool onTop)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing a window's flags hides it and may lose its place; put both back.
    const bool wasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(geometry);
    if (wasVisible)
        window->show();
}

bool StartWindowDrag(QWidget* window)
{
    if (!window || window->isMaximized() || window->isMinimized())
        return false;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWindow* handle = window->window()->windowHandle();
    return handle && handle->startSystemMove();
}

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colours by their index, as the desktop's palette gives them.
constexpr SystemColor SystemColors[] = {
    {QPalette::Active, QPalette::Mid},               // 0 scroll bar
    {QPalette::Active, QPalette::Window},            // 1 desktop background
    {QPalette::Active, QPalette::Highlight},         // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 title text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 selection
    {QPalette::Active, QPalette::HighlightedText},   // 14 selected text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 dark 3-D shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    {QPalette::Active, QPalette::NoRole},            // 25 has no colour
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 active title gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive title gradient
    {QPalette::Active, QPalette::Highlight},         // 29 highlighted menu item
    {QPalette::Active, QPalette::Window},            // 30 menu bar
};

std::int32_t colorNumber(const QColor& color)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                     static_cast<std::uint32_t>(color.green()) << 8 |
                                     static_cast<std::uint32_t>(color.blue()) << 16);
}

} // namespace

std::int32_t ResolveSystemColor(std::int32_t color, const QPalette& palette)
{
    if (color >= 0)
        return color;
    const auto index = static_cast<std::uint32_t>(color) & 0x7FFFFFFFu;
    if (index >= std::size(SystemColors) || SystemColors[index].role == QPalette::NoRole)
        return 0;
    const SystemColor& entry = SystemColors[index];
    return colorNumber(palette.color(entry.group, entry.role));
}

namespace {

// One ring one pixel wide along the inside of r (right and bottom just
// outside): topLeft along the top and left, bottomRight along the bottom
// and right, the way light falls from the top left.
void drawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), bottom, r.width(), 1), bottomRight);
    painter.fillRect(QRect(right, r.top(), 1, r.height()), bottomRight);
}

} // namespace

void DrawBevel(QPainter& painter, Rect rect, std::int32_t edge, bool fill, const QPalette& palette)
{
    NormalizeRect(rect);
    const std::int64_t kinds = std::llabs(static_cast<std::int64_t>(edge));
    const std::int64_t width = std::int64_t{rect.Right} - rect.Left;
    const std::int64_t height = std::int64_t{rect.Bottom} - rect.Top;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return;
    QRect area(rect.Left, rect.Top, static_cast<int>(width), static_cast<int>(height));

    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    const QColor midlight = palette.color(QPalette::Active, QPalette::Midlight);
    const QColor dark = palette.color(QPalette::Active, QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Active, QPalette::Shadow);
    if (kinds & Bevel::RaisedOuter) {
        drawRing(painter, area, midlight, shadow);
        area.adjust(1, 1, -1, -1);
    } else if (kinds & Bevel::SunkenOuter) {
        drawRing(painter, area, dark, light);
        area.adjust(1, 1, -1, -1);
    }
    if (kinds & Bevel::RaisedInner) {
        drawRing(painter, area, light, dark);
        area.adjust(1, 1, -1, -1);
    } else if (kinds & Bevel::SunkenInner) {
        drawRing(painter, area, shadow, midlight);
        area.adjust(1, 1, -1, -1);
    }
    if (fill && area.width() > 0 && area.height() > 0)
        painter.fillRect(area, palette.color(QPalette::Active, QPalette::Button));
}

} // namespace gloam
