/*
 * Draws pop-up menus in the game's pixel look. A shared PixelMenuStyle tells QMenu's own layout
 * the frame, margin and item sizes as design pixels times the menu's zoom, so Qt places the items
 * and handles the mouse and keys as usual. designPicture divides each actionGeometry by the zoom
 * and paints the raised panel, separators, highlight, text, shortcuts and marks at design size;
 * paintEvent then enlarges the result. followZoom runs before each show and forces a relayout when
 * the zoom has changed.
 */
#include "ui/pixel/PixelMenu.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/HeldKeys.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/RaisedPanel.h"

#include <QActionEvent>
#include <QActionGroup>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace gloam {

namespace {

// The panel is the game's raised panel; its text is the window's.
using raisedPanel::InnerLight;
using raisedPanel::InnerShadow;
constexpr QRgb TextColor = qRgb(224, 224, 224);
constexpr QRgb DisabledColor = qRgb(112, 112, 112);
constexpr QRgb HighlightColor = qRgb(96, 96, 96);
constexpr QRgb HighlightTextColor = qRgb(255, 255, 255);

// Small marks, one string per row, 'x' for a set pixel.
constexpr const char* CheckMark[] = {"......x", ".....xx", "x...xxx", "xx.xxx.",
                                     "xxxxx..", ".xxx...", "..x...."};
// CheckMark is 7 by 7, RadioMark 5 by 5 and SubmenuArrow 4 wide by 7 tall; designPicture lifts
// each by half its height to centre it on the item.
constexpr const char* RadioMark[] = {".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."};
constexpr const char* SubmenuArrow[] = {"x...", "xx..", "xxx.", "xxxx", "xxx.", "xx..", "x..."};

template <std::size_t Rows>
void drawMark(QImage& image, int left, int top, const char* const (&rows)[Rows], QRgb color)
{
    // Each row stops at its terminator, so rows may differ in length; pixels outside the image are
    // skipped.
    for (std::size_t y = 0; y < Rows; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == 'x' && image.rect().contains(left + x, top + int(y)))
                image.setPixel(left + x, top + int(y), color);
}

// An item's text without its ampersands, and the index of the access letter
// (-1 when it has none).  "&&" is a plain ampersand.
std::pair<QString, qsizetype> withoutMnemonic(const QString& text)
{
    QString plain;
    qsizetype mnemonic = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An ampersand makes the next character literal, and the first such character that is not
        // itself an ampersand becomes the access letter, at its index in the plain text. Example:
        // Save &As gives Save As and 5; A&&B gives A&B and -1. A lone ampersand at the end is kept
        // as text.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&') && mnemonic < 0)
                mnemonic = plain.size();
        }
        plain.append(text.at(i));
    }
    return {plain, mnemonic};
}

QFont itemFont(const PixelMenu* menu, const QAction* action)
{
    QFont font = gameFont();
    // The menu's default action, and any action whose own font is bold, are drawn bold;
    // designItemWidth measures with the same font.
    font.setBold(action == menu->defaultAction() || action->font().bold());
    return font;
}

QString shortcutText(const QAction* action)
{
    // The platform's wording of the key sequence, used both to measure and to draw.
    return action->shortcut().toString(QKeySequence::NativeText);
}

// Sizes and behaviour of the menus drawn here, in device-independent pixels
// at the menu's zoom, so that Qt's own layout of the items is exactly the
// design layout enlarged.
class PixelMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (const auto* menu = qobject_cast<const PixelMenu*>(widget)) {
            switch (metric) {
            case PM_MenuPanelWidth:
                // Each size is a design-pixel constant times the menu's zoom, so the layout Qt
                // builds is the design layout at that zoom.
                return PixelMenu::FrameWidth * menu->zoom();
            case PM_MenuHMargin:
            case PM_MenuVMargin:
                return PixelMenu::Margin * menu->zoom();
            case PM_MenuDesktopFrameWidth:
            case PM_SubMenuOverlap:
                return 0;
            default:
                break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (const auto* menu = qobject_cast<const PixelMenu*>(widget)) {
            // CT_Menu keeps the size Qt computed from the scaled items and margins.
            if (type == CT_Menu)
                return size;
            if (type == CT_MenuItem) {
                const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
                const bool separator =
                    item && item->menuItemType == QStyleOptionMenuItem::Separator;
                const int height = separator ? PixelMenu::SeparatorHeight : PixelMenu::ItemHeight;
                // Every item has the same width, that of the widest item, at ItemHeight or
                // SeparatorHeight design pixels.
                return QSize(menu->designItemWidth(), height) * menu->zoom();
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (qobject_cast<const PixelMenu*>(widget)) {
            // Flashing, fading, scrolling, sections and a mask are turned off; hover tracking and
            // Space to trigger an item are turned on.
            switch (hint) {
            case SH_Menu_FlashTriggeredItem:
            case SH_Menu_FadeOutOnHide:
            case SH_Menu_AllowActiveAndDisabled:
            case SH_Menu_Scrollable:
            case SH_Menu_SupportsSections:
            case SH_Menu_Mask:
                return 0;
            case SH_Menu_MouseTracking:
            case SH_Menu_SpaceActivatesItem:
                return 1;
            default:
                break;
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* pixelMenuStyle()
{
    // One for all menus, released with the application.
    static QPointer<PixelMenuStyle> style;
    if (!style) {
        style = new PixelMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

PixelMenu::PixelMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    setStyle(pixelMenuStyle());
    setFont(gameFont());
    // The zoom at construction; followZoom refreshes it before each show.
    m_zoom = zoomOf(this);
    connect(this, &QMenu::aboutToShow, this, &PixelMenu::followZoom);
}

PixelMenu* PixelMenu::addMenu(const QString& title)
{
    auto* menu = new PixelMenu(title, this);
    addAction(menu->menuAction());
    return menu;
}

PixelMenu* PixelMenu::insertMenu(QAction* before, const QString& title)
{
    auto* menu = new PixelMenu(title, this);
    insertAction(before, menu->menuAction());
    return menu;
}

void PixelMenu::followZoom()
{
    const int zoom = zoomOf(this);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // Qt lays the items out anew after a change of style.
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &change);
}

int PixelMenu::designItemWidth() const
{
    int text = 0;
    int shortcut = 0;
    const QFont plain = gameFont();
    for (const QAction* action : actions()) {
        // Hidden items and separators do not widen the menu.
        if (!action->isVisible() || action->isSeparator())
            continue;
        const GlyphCache& glyphs = GlyphCache::forFont(itemFont(this, action));
        text = std::max(text, glyphs.width(withoutMnemonic(action->text()).first));
        if (!action->shortcut().isEmpty())
            shortcut = std::max(shortcut, GlyphCache::forFont(plain).width(shortcutText(action)));
    }
    // Design width: the check column, the widest text, then the gap and the widest shortcut only
    // when some item has one, and the right column.
    return CheckColumn + text + (shortcut > 0 ? ShortcutGap + shortcut : 0) + RightColumn;
}

QImage PixelMenu::designPicture() const
{
    // At least 1, so the divisions below never divide by zero.
    const int k = std::max(m_zoom, 1);
    QImage image(std::max(width() / k, 1), std::max(height() / k, 1), QImage::Format_RGB32);
    raisedPanel::draw(image, image.rect());

    const QFont plain = gameFont();
    for (QAction* action : actions()) {
        const QRect geometry = actionGeometry(action);
        if (geometry.isEmpty())
            continue;
        // Qt's geometry is in zoomed pixels; dividing by k brings it back to design pixels.
        const QRect r(geometry.x() / k, geometry.y() / k, geometry.width() / k,
                      geometry.height() / k);
        if (action->isSeparator()) {
            QPainter painter(&image);
            // A two-pixel groove centred in the separator's height, shadow row over light row, one
            // pixel in from each side.
            const int y = r.top() + r.height() / 2 - 1;
            painter.fillRect(QRect(r.left() + 1, y, r.width() - 2, 1), QColor(InnerShadow));
            painter.fillRect(QRect(r.left() + 1, y + 1, r.width() - 2, 1), QColor(InnerLight));
            continue;
        }
        // Only an enabled active item is highlighted.
        const bool active = action == activeAction() && action->isEnabled();
        if (active) {
            QPainter painter(&image);
            painter.fillRect(r, QColor(HighlightColor));
        }
        const QRgb color =
            !action->isEnabled() ? DisabledColor : (active ? HighlightTextColor : TextColor);

        const GlyphCache& glyphs = GlyphCache::forFont(itemFont(this, action));
        const auto [text, mnemonic] = withoutMnemonic(action->text());
        const int left = r.left() + CheckColumn;
        const int top = r.top() + (r.height() - glyphs.height()) / 2;
        glyphs.print(image, left, top, text, color, r);
        if (mnemonic >= 0) {
            // The access letter is underlined across its own glyph width, one row below the
            // ascent.
            const int x = left + glyphs.width(QStringView(text).left(mnemonic));
            const int w = glyphs.width(QStringView(text).mid(mnemonic, 1));
            QPainter painter(&image);
            painter.fillRect(QRect(x, top + glyphs.ascent() + 1, w, 1), QColor(color));
        }
        if (!action->shortcut().isEmpty()) {
            const GlyphCache& small = GlyphCache::forFont(plain);
            const QString keys = shortcutText(action);
            // Shortcuts sit right-aligned against RightColumn, in the regular game font, on the
            // text's row.
            small.print(image, r.left() + r.width() - RightColumn - small.width(keys), top, keys,
                        color, r);
        }
        const int middle = r.top() + r.height() / 2;
        if (action->isCheckable() && action->isChecked()) {
            // A checked action in an exclusive group gets the round mark; any other checked action
            // gets the tick.
            const bool radio = action->actionGroup() && action->actionGroup()->isExclusive();
            if (radio)
                drawMark(image, r.left() + 7, middle - 2, RadioMark, color);
            else
                drawMark(image, r.left() + 6, middle - 3, CheckMark, color);
        }
        if (action->menu())
            drawMark(image, r.left() + r.width() - 11, middle - 3, SubmenuArrow, color);
    }
    return image;
}

bool PixelMenu::event(QEvent* event)
{
    // Events that isHeldAnswerKey picks out are accepted and stop here, so QMenu does not act on
    // them.
    if (isHeldAnswerKey(event)) {
        event->accept();
        return true;
    }
    return QMenu::event(event);
}

void PixelMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage picture = designPicture();
    drawPixels(painter, QRect(QPoint(0, 0), picture.size() * std::max(m_zoom, 1)), picture);
}

void PixelMenu::actionEvent(QActionEvent* event)
{
    // Shortcuts are drawn in the item's own width; Qt must not add a column
    // of its own for them, measured in its own font.
    if (event->type() == QEvent::ActionAdded)
        event->action()->setShortcutVisibleInContextMenu(false);
    QMenu::actionEvent(event);
}

} // namespace gloam
