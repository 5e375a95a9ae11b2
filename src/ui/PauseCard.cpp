/*
 * Draws the pause card over the room view and the message area. Each area gets a flat panel with a
 * two-pixel bevel, and then its lines are printed. The widths from GlyphCache centre each line,
 * and PrintAt clips the text to the panel. Both rectangles come from the screen anchors, so the
 * card follows the placeholders' places.
 */
#include "ui/PauseCard.h"

#include "ui/GameFont.h"
#include "ui/GlyphCache.h"
#include "ui/ScreenPainter.h"

#include <QPainter>
#include <QStringList>

namespace gloam {

namespace {

// The options menu's panel, so the card reads as part of the game.
constexpr QRgb PanelColor = qRgb(44, 44, 44);
constexpr QRgb OuterLight = qRgb(128, 128, 128);
constexpr QRgb OuterShadow = qRgb(0, 0, 0);
constexpr QRgb InnerLight = qRgb(80, 80, 80);
constexpr QRgb InnerShadow = qRgb(24, 24, 24);

// A panel raised by a two-pixel bevel, pixel for pixel.
void drawPanel(QImage& screen, const QRect& rect)
{
    // The bevel draws the light edges first and the shadow edges second, so the top-right and
    // bottom-left corner pixels take the shadow. The inner bevel repeats this one pixel further
    // in.
    QPainter painter(&screen);
    painter.fillRect(rect, QColor::fromRgb(PanelColor));
    const auto bevel = [&](const QRect& r, QRgb light, QRgb shadow) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor::fromRgb(light));
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), QColor::fromRgb(light));
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor::fromRgb(shadow));
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor::fromRgb(shadow));
    };
    bevel(rect, OuterLight, OuterShadow);
    bevel(rect.adjusted(1, 1, -1, -1), InnerLight, InnerShadow);
}

// Lines centred one under the other in the middle of rect.
void printCentred(QImage& screen, const QRect& rect, const QStringList& lines, const QFont& font)
{
    // The block of lines is centred as a whole. Say the spacing is 10: three lines in the message
    // area's 92 rows start (92 - 30) / 2 = 31 rows down. An empty string still takes a row and
    // leaves a blank line.
    const GlyphCache& glyphs = GlyphCache::forFont(font);
    const int spacing = gameLineSpacing();
    int top = rect.top() + (rect.height() - spacing * int(lines.size())) / 2;
    for (const QString& line : lines) {
        const int left = rect.left() + (rect.width() - glyphs.width(line)) / 2;
        PrintAt(screen, left, top, line, font, rect);
        top += spacing;
    }
}

} // namespace

// Only the room view's corner comes from the anchors; the size stays 120 x 120.
QRect PauseCardRoomRect(const ScreenAnchors& at)
{
    return QRect(at.RoomViewX, at.RoomViewY, 120, 120);
}

QRect PauseCardMessageRect(const ScreenAnchors& at)
{
    return QRect(at.MessageX, at.MessageY, at.MessageWidth, at.MessageHeight);
}

// The panels are drawn before the text, so the text lands on top of them.
void DrawPauseCard(QImage& screen, const ScreenAnchors& at, const QFont& font)
{
    const QRect room = PauseCardRoomRect(at);
    const QRect message = PauseCardMessageRect(at);
    drawPanel(screen, room);
    drawPanel(screen, message);
    printCentred(screen, room, {QStringLiteral("Paused")}, font);
    printCentred(
        screen, message,
        {QStringLiteral("Paused"), QString(), QStringLiteral("Press Space or Pause to go on.")},
        font);
}

} // namespace gloam
