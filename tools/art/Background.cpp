// The main window's background: the streaked face, the wells, grooves and
// slots, the painted status figures, the options mark and the map well's rose.
#include "PixelFont.h"
#include "Render.h"
#include "Surfaces.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr int kWidth = 334;
constexpr int kHeight = 263;

// Dark grey with faint vertical streaks, darker towards the outer edge.
void paintFace(QImage& image)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double streak = (valueNoise(x * 0.45, y * 0.012, 11) - 0.5) * 9 +
                                  (valueNoise(x * 1.7, y * 0.05, 12) - 0.5) * 4;
            const double grain = (hash01(x, y, 13) - 0.5) * 3;
            const double edge = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
            const double shade = 0.62 + 0.38 * smoothstep(0, 36, edge);
            const double v = (kSurface.r + streak + grain) * shade;
            put(image, x, y, {clampByte(v), clampByte(v), clampByte(v * 1.06)});
        }
    }
    // A thin bevel round the window.
    lineH(image, 0, kWidth - 1, 0, {78, 78, 84});
    lineV(image, 0, 0, kHeight - 1, {70, 70, 76});
    lineH(image, 0, kWidth - 1, kHeight - 1, {12, 12, 14});
    lineV(image, kWidth - 1, 0, kHeight - 1, {14, 14, 16});
}

// A recessed well of the lighter grey, with a soft shadow under its upper rim.
void paintWell(QImage& image, int x, int y, int w, int h, std::uint32_t seed)
{
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const double grain =
                (hash01(i, j, seed) - 0.5) * 3 + (valueNoise(i * 0.2, j * 0.2, seed + 1) - 0.5) * 4;
            const double rim = -10 * (1 - smoothstep(0, 4, std::min(i, j)));
            put(image, x + i, y + j, add(kWellFace, int(std::floor(grain + rim + 0.5))));
        }
    }
    recess(image, x, y, w, h);
}

// Three rows: dark cut, its floor, and the lit lower lip.
void paintGroove(QImage& image, int x0, int x1, int y)
{
    for (int x = x0; x <= x1; ++x) {
        const Rgb base = pixel(image, x, y);
        put(image, x, y, scale(base, 0.42));
        put(image, x, y + 1, scale(base, 0.7));
        put(image, x, y + 2, add(base, 26));
    }
}

void paintSlot(QImage& image, int x, int y)
{
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            put(image, x + i, y + j, add(kSlotFace, j < 2 || i < 2 ? -6 : 0));
    const Rgb base = pixel(image, x - 2, y - 2);
    lineH(image, x - 1, x + 16, y - 1, scale(base, 0.45));
    lineV(image, x - 1, y - 1, y + 16, scale(base, 0.45));
    lineH(image, x - 1, x + 16, y + 16, add(base, 30));
    lineV(image, x + 16, y - 1, y + 16, add(base, 30));
}

// The name cut into the face: dark letters with a lit lower-right edge.
void paintEngravedName(QImage& image)
{
    const Bitmap name = typeset(Face::Engraved, "GLOAMREACH", 5);
    const int x0 = 8 + (120 - name.width) / 2;
    const int y0 = 138;
    for (int y = -1; y <= name.height; ++y) {
        for (int x = -1; x <= name.width; ++x) {
            const Rgb base = pixel(image, x0 + x, y0 + y);
            if (name.at(x, y))
                put(image, x0 + x, y0 + y, scale(base, 0.3));
            else if (name.at(x - 1, y - 1) || name.at(x, y - 1))
                put(image, x0 + x, y0 + y, add(base, 34));
        }
    }
}

// The trough under the health bar: dark, rounded, recessed.
void paintTrough(QImage& image)
{
    const int x = 158, y = 94, w = 100, h = 12;
    const Rgb trough{20, 16, 16};
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            put(image, x + i, y + j, add(trough, j < 2 ? -6 : 0));
    const Rgb base = pixel(image, x - 2, y - 2);
    lineH(image, x + 1, x + w - 2, y - 1, scale(base, 0.45));
    lineV(image, x - 1, y + 1, y + h - 2, scale(base, 0.45));
    lineH(image, x + 1, x + w - 2, y + h, add(base, 30));
    lineV(image, x + w, y + 1, y + h - 2, add(base, 30));
    // Rounded corners.
    for (const auto& [cx, cy] :
         {std::pair{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}})
        put(image, cx, cy, mix(trough, base, 0.6));
}

// Two light slanted strokes: the face of the options button.
void paintOptionsMark(QImage& image)
{
    for (double dx : {0.0, 5.5}) {
        stroke(image, 318.8 + dx + 1, 8.5 + 1, 314.8 + dx + 1, 19.5 + 1, 2.2, {14, 14, 16}, 0.7);
        stroke(image, 318.8 + dx, 8.5, 314.8 + dx, 19.5, 2.2, {206, 206, 212});
    }
}

// Paints an icon with its mask, as the game itself does.
void paintIcon(QImage& image, const IconSet& icons, int x, int y, int number, bool mirrored = false)
{
    icons.draw(image, x, y, number, 1, mirrored);
}

} // namespace

QImage renderBackground(const IconSet& icons)
{
    QImage image = blank(kWidth, kHeight, kSurface);
    paintFace(image);

    paintWell(image, 8, 16, 120, 120, 21);  // room view
    paintWell(image, 98, 162, 230, 92, 23); // messages
    paintEngravedName(image);

    paintGroove(image, 135, kWidth - 4, 23);
    paintGroove(image, 135, kWidth - 4, 112);
    paintGroove(image, 3, kWidth - 4, 151);

    // The clock's seat.
    recess(image, 270, 6, 32, 16);
    paintOptionsMark(image);

    paintSlot(image, 136, 32);
    paintSlot(image, 136, 52);
    paintSlot(image, 311, 92);
    paintIcon(image, icons, 135, 72, 35);
    paintIcon(image, icons, 135, 92, 48, true);
    paintTrough(image);
    paintIcon(image, icons, 268, 92, 37);

    // The map well shows the rose while the map panel is hidden.
    const QImage rose = renderCompassHalf();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            put(image, 8 + x, 168 + y, pixel(rose, x, y));
    recess(image, 8, 168, 80, 80);
    return image;
}

} // namespace art
