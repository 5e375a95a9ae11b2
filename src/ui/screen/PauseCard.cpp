/*
 * DrawPauseCard draws a raised panel over each rectangle from PauseCardRoomRect and
 * PauseCardMessageRect. printCentred then fills each one, measuring line widths with the font's
 * GlyphCache and printing through PrintAt, clipped to that rectangle.
 */
#include "ui/screen/PauseCard.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/RaisedPanel.h"
#include "ui/screen/ScreenPainter.h"

#include <QPainter>
#include <QStringList>

namespace gloam {

namespace {

// Lines centred one under the other in the middle of rect.
void printCentred(QImage& screen, const QRect& rect, const QStringList& lines, const QFont& font)
{
    const GlyphCache& glyphs = GlyphCache::forFont(font);
    const int spacing = gameLineSpacing();
    // Centres the block of lines vertically: with height 120, spacing 12 and one line, top is
    // rect.top() + 54.
    int top = rect.top() + (rect.height() - spacing * int(lines.size())) / 2;
    for (const QString& line : lines) {
        // A line wider than rect gets a negative offset and is cut off by the clip at rect.
        const int left = rect.left() + (rect.width() - glyphs.width(line)) / 2;
        PrintAt(screen, left, top, line, font, rect);
        top += spacing;
    }
}

} // namespace

QRect PauseCardRoomRect(const ScreenAnchors& at)
{
    // The same 120 x 120 as one room view picture.
    return QRect(at.RoomViewX, at.RoomViewY, 120, 120);
}

QRect PauseCardMessageRect(const ScreenAnchors& at)
{
    return QRect(at.MessageX, at.MessageY, at.MessageWidth, at.MessageHeight);
}

void DrawPauseCard(QImage& screen, const ScreenAnchors& at, const QFont& font,
                   const PauseCardText& text)
{
    const QRect room = PauseCardRoomRect(at);
    const QRect message = PauseCardMessageRect(at);
    raisedPanel::draw(screen, room);
    raisedPanel::draw(screen, message);
    printCentred(screen, room, {QStringLiteral("Paused")}, font);
    // An automatic pause overrides any custom resume text, and an empty resume falls back to the
    // Space or Pause hint.
    QStringList lines = {QStringLiteral("Paused"), QString(),
                         text.automatic ? QStringLiteral("Goes on when you come back.")
                         : !text.resume.isEmpty()
                             ? text.resume
                             : QStringLiteral("Press Space or Pause to go on.")};
    // The message half gets three lines, or five with a dungeon name.
    if (!text.dungeon.isEmpty())
        lines << QString() << text.dungeon;
    printCentred(screen, message, lines, font);
}

} // namespace gloam
