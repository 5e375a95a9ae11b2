#include "PixelFont.h"
#include "Render.h"

namespace art {

void drawSmallText(QImage& image, int x, int y, const std::string& text, Rgb colour) {
    const Bitmap bitmap = typeset(Face::Small, text);
    for (int j = 0; j < bitmap.height; ++j)
        for (int i = 0; i < bitmap.width; ++i)
            if (bitmap.at(i, j))
                put(image, x + i, y + j, colour);
}

QImage renderContactSheet(const IconSet& icons) {
    // Each icon at 4× on a checked ground (so the outline shows against light
    // and dark), with its number and name under it.
    constexpr int zoom = 4;
    constexpr int cellW = 16 * zoom + 24;
    constexpr int cellH = 16 * zoom + 22;
    QImage sheet = blank(7 * cellW + 8, 7 * cellH + 8, {28, 28, 32});
    for (int n = 0; n < kIconCount; ++n) {
        const int cx = 8 + (n % 7) * cellW;
        const int cy = 8 + (n / 7) * cellH;
        const int ox = cx + (cellW - 8 - 16 * zoom) / 2;
        for (int y = 0; y < 16 * zoom; ++y)
            for (int x = 0; x < 16 * zoom; ++x) {
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                const bool upper = y < 8 * zoom;
                const Rgb ground = upper ? (light ? Rgb{150, 150, 150} : Rgb{120, 120, 120})
                                         : (light ? Rgb{70, 62, 52} : Rgb{52, 46, 40});
                put(sheet, ox + x, cy + y, ground);
            }
        icons.draw(sheet, ox, cy, n, zoom);
        const std::string label = std::to_string(n) + " " + icons.name(n).toStdString();
        std::string shown = label.substr(0, 15);
        for (char& c : shown)
            if (c == '_')
                c = ' ';
        drawSmallText(sheet, cx, cy + 16 * zoom + 4, shown, {220, 220, 200});
    }
    return sheet;
}

} // namespace art
