/*
 * ReplayMarkRect sizes a plate at Corner from the text's width and the game's line spacing, plus
 * Padding on each side. DrawReplayMark draws that panel and prints the text inset by Padding,
 * clipped to the plate.
 */
#include "ui/screen/ReplayMark.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/RaisedPanel.h"
#include "ui/screen/ScreenPainter.h"

namespace gloam {

namespace {
// The plate's bevel and the room around the text inside it.
constexpr int Padding = 4;
constexpr QPoint Corner{2, 2};
} // namespace

QRect ReplayMarkRect(const QString& text, const QFont& font)
{
    // For example, text 50 pixels wide gives a plate 58 pixels wide.
    const int width = GlyphCache::forFont(font).width(text) + 2 * Padding;
    return QRect(Corner, QSize(width, gameLineSpacing() + 2 * Padding));
}

void DrawReplayMark(QImage& screen, const QString& text, const QFont& font)
{
    const QRect plate = ReplayMarkRect(text, font);
    raisedPanel::draw(screen, plate);
    PrintAt(screen, plate.left() + Padding, plate.top() + Padding, text, font, plate);
}

} // namespace gloam
