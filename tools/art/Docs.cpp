/*
 * Renders two documentation images. The contact sheet lays the icons out seven to a row, each
 * enlarged, with its number and name in the small pixel face under it. The mockup starts from a
 * rendered background, pastes the health bar, a room, the buttons, the clock and the map half into
 * the background's wells, seats, slots and trough, and then draws icons, text and map marks over
 * them.
 */
#include "PixelFont.h"
#include "Render.h"

namespace art {

// Only inked glyph pixels are painted, so the ground shows between the letters.
void drawSmallText(QImage& image, int x, int y, const std::string& text, Rgb colour)
{
    const Bitmap bitmap = typeset(Face::Small, text);
    for (int j = 0; j < bitmap.height; ++j)
        for (int i = 0; i < bitmap.width; ++i)
            if (bitmap.at(i, j))
                put(image, x + i, y + j, colour);
}

QImage renderContactSheet(const IconSet& icons)
{
    // Each icon at 4× on a checked ground (so the outline shows against light
    // and dark), with its number and name under it.
    constexpr int zoom = 4;
    // Each cell is 88 × 94: the 64-pixel icon plus a 24-pixel gutter and 30 rows for the two text
    // lines. Seven by seven cells hold all 49 icons.
    constexpr int cellW = 16 * zoom + 24;
    constexpr int cellH = 16 * zoom + 30;
    QImage sheet = blank(7 * cellW + 8, 7 * cellH + 8, {28, 28, 32});
    for (int n = 0; n < kIconCount; ++n) {
        const int cx = 8 + (n % 7) * cellW;
        const int cy = 8 + (n / 7) * cellH;
        // Centres the icon in the cell less its 8-pixel gap: (88 - 8 - 64) / 2 = 8.
        const int ox = cx + (cellW - 8 - 16 * zoom) / 2;
        for (int y = 0; y < 16 * zoom; ++y)
            for (int x = 0; x < 16 * zoom; ++x) {
                // The checks are 8 pixels, two icon pixels at zoom 4. The upper half of the square
                // is grey and the lower half brown.
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                const bool upper = y < 8 * zoom;
                const Rgb ground = upper ? (light ? Rgb{150, 150, 150} : Rgb{120, 120, 120})
                                         : (light ? Rgb{70, 62, 52} : Rgb{52, 46, 40});
                put(sheet, ox + x, cy + y, ground);
            }
        icons.draw(sheet, ox, cy, n, zoom);
        std::string name = icons.name(n).toStdString();
        for (char& c : name)
            if (c == '_')
                c = ' ';
        drawSmallText(sheet, cx, cy + 16 * zoom + 3, std::to_string(n), {250, 220, 120});
        drawSmallText(sheet, cx, cy + 16 * zoom + 13, name, {220, 220, 200});
    }
    return sheet;
}

} // namespace art

namespace art {

namespace {

void copyRect(QImage& target, int tx, int ty, const QImage& source, int sx, int sy, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(target, tx + x, ty + y, pixel(source, sx + x, sy + y));
}

} // namespace

QImage renderMockup(const IconSet& icons, const QImage& background, const QImage& rooms,
                    const QImage& health, const QImage& buttons, const QImage& clock)
{
    // A busy moment of a game: three monsters in a mossy room, the fight
    // buttons up, the map found.  Text in the pixel face stands in for the
    // window's font.
    QImage image = background.convertToFormat(QImage::Format_RGB32);
    const Rgb text{224, 224, 224};
    // Only 73 of the bar's 100 columns are copied, at the trough's own position, so the bar shows
    // partly emptied.
    copyRect(image, 158, 94, health, 0, 0, 73, 12);
    // Takes the 120-pixel-wide block starting at x 600 of the rooms image for the room view well.
    copyRect(image, 8, 16, rooms, 5 * 120, 0, 120, 120);
    icons.draw(image, 136, 32, 24);
    icons.draw(image, 136, 52, 31);
    icons.draw(image, 311, 92, 39);
    drawSmallText(image, 136, 10, "Dark Temple", text);
    drawSmallText(image, 160, 36, "Longsword", text);
    drawSmallText(image, 160, 56, "Chain and Shield", text);
    drawSmallText(image, 160, 76, "3: Fireball", text);
    drawSmallText(image, 290, 96, "2", text);
    icons.draw(image, 18, 68, 48);
    icons.draw(image, 70, 30, 4);
    icons.draw(image, 92, 58, 2);
    icons.draw(image, 68, 88, 7);

    copyRect(image, 270, 6, clock, 0, 0, 32, 16);
    drawSmallText(image, 278, 10, "7:42", {255, 255, 192});
    // The three buttons are 66 pixels apart. The first is taken from the pressed row (y 25) of the
    // button sheet.
    for (int f = 0; f < 3; ++f)
        copyRect(image, 136 + 66 * f, 120, buttons, 60 * f, f == 0 ? 25 : 0, 60, 25);

    // The map panel with the map found: the player, treasure and visited cells.
    const QImage map = renderMap();
    // Columns 80 to 159 of the map image hold the quiet rose on slate.
    copyRect(image, 8, 168, map, 80, 0, 80, 80);
    // Draws an inclusive rectangle in map-well coordinates, filled or as a one-pixel outline.
    auto box = [&](int x0, int y0, int x1, int y1, Rgb c, bool filled) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (filled || x == x0 || x == x1 || y == y0 || y == y1)
                    put(image, 8 + x, 168 + y, c);
    };
    // Cells are 15 pixels apart. Cell (3, 2) gives the player an outline from (37, 22) to (41,
    // 26), and each treasure or visited mark is the 3 × 3 square centred on (15c - 6, 15r - 6).
    const int visited[][2] = {{1, 3}, {2, 3}, {2, 2}, {3, 2}};
    const int treasure[][2] = {{3, 2}, {4, 4}, {5, 1}};
    box(15 * 3 - 8, 15 * 2 - 8, 15 * 3 - 4, 15 * 2 - 4, {255, 0, 0}, false);
    for (const auto& t : treasure)
        box(15 * t[0] - 7, 15 * t[1] - 7, 15 * t[0] - 5, 15 * t[1] - 5, {0, 0, 255}, true);
    // The visited cell (3, 2) is skipped because its outline would repaint the edge of the filled
    // treasure mark there.
    for (const auto& v : visited)
        if (!(v[0] == 3 && v[1] == 2))
            box(15 * v[0] - 7, 15 * v[1] - 7, 15 * v[0] - 5, 15 * v[1] - 5, {192, 192, 192}, false);

    icons.draw(image, 100, 164, 4);
    icons.draw(image, 100, 184, 2);
    icons.draw(image, 100, 204, 7);
    drawSmallText(image, 122, 164, "You enter the Dark Temple.", text);
    drawSmallText(image, 122, 176, "A Horned Demon, a Skeleton and", text);
    drawSmallText(image, 122, 188, "a Bat are here!", text);
    drawSmallText(image, 122, 206, "You swing your Longsword and hit", text);
    drawSmallText(image, 122, 218, "the Skeleton for 9 damage.", text);
    return image;
}

} // namespace art
