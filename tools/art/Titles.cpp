// The title art of the About and Instructions windows: the name in cyan serif
// letters over dark green moss, with small scenes of the icon figures.
#include "PixelFont.h"
#include "Render.h"

#include <cmath>

namespace art {

namespace {

// Dark green moss; `light` (0..1) dims it towards black.
Rgb mossAt(int x, int y, double light)
{
    const double patches = fractal(x * 0.06, y * 0.06, 901, 4);
    const double tufts = fractal(x * 0.35, y * 0.35, 902, 2);
    const double grain = hash01(x, y, 903);
    const Rgb deep{14, 40, 12};
    const Rgb lit{58, 112, 34};
    Rgb c = mix(deep, lit, smoothstep(0.3, 0.75, patches * 0.7 + tufts * 0.3));
    c = mix(c, {8, 22, 8}, grain * 0.25);
    return scale(c, light);
}

// The name: letters filled from pale to deep cyan, a dark outline and a
// shadow cast to the lower right.
void paintTitle(QImage& image, const std::string& text, int x0, int y0, int zoom)
{
    const Bitmap glyphs = typeset(Face::Title, text, 1);
    const int w = glyphs.width * zoom;
    const int h = glyphs.height * zoom;
    auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && glyphs.at(x / zoom, y / zoom); };
    // Shadow.
    for (int y = 0; y < h + 4; ++y)
        for (int x = 0; x < w + 4; ++x)
            if (ink(x - 3, y - 3) && !ink(x, y))
                blend(image, x0 + x, y0 + y, {0, 0, 0}, 0.7);
    // Outline.
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            if (!ink(x, y) && (ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1)))
                put(image, x0 + x, y0 + y, {4, 26, 34});
    // Fill: a vertical sweep of cyan with a lit upper edge on every stroke.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!ink(x, y))
                continue;
            const double t = double(y % (15 * zoom)) / (15.0 * zoom);
            Rgb c = mix({190, 252, 255}, {20, 150, 190}, t);
            if (!ink(x, y - 1))
                c = {236, 255, 255};
            else if (!ink(x + 1, y) || !ink(x, y + 1))
                c = scale(c, 0.72);
            put(image, x0 + x, y0 + y, c);
        }
    }
}

// A soft dark patch under a figure standing at (x, y) with width w.
void paintShadow(QImage& image, int x, int y, int w)
{
    const double cx = x + w / 2.0;
    const double rx = w * 0.45;
    for (int j = -3; j <= 3; ++j)
        for (int i = int(-rx) - 1; i <= int(rx) + 1; ++i) {
            const double d = (i / rx) * (i / rx) + (j / 3.0) * (j / 3.0);
            if (d < 1)
                blend(image, int(cx) + i, y + j, {0, 0, 0}, 0.55 * (1 - d));
        }
}

void figure(QImage& image, const IconSet& icons, int x, int y, int number, int zoom,
            bool mirrored = false)
{
    paintShadow(image, x, y + 16 * zoom - zoom, 16 * zoom);
    icons.draw(image, x, y, number, zoom, mirrored);
}

} // namespace

QImage renderAbout(const IconSet& icons)
{
    QImage image = blank(320, 200, {0, 0, 0});
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const double dx = (x - 160) / 190.0;
            const double dy = (y - 110) / 140.0;
            const double light = 1 - smoothstep(0.25, 1.0, std::sqrt(dx * dx + dy * dy));
            put(image, x, y, mossAt(x, y, 0.15 + 0.85 * light));
        }
    }
    paintTitle(image, "Gloam", 40, 4, 2);
    paintTitle(image, "reach", 150, 22, 2);

    // The adventurer faces three goblins; a wizard looks on from the upper
    // right over a heap of treasure.
    figure(image, icons, 262, 82, 19, 2);
    figure(image, icons, 24, 122, 48, 2);
    figure(image, icons, 124, 84, 1, 2, true);
    figure(image, icons, 140, 120, 1, 2, true);
    figure(image, icons, 124, 156, 1, 2, true);
    // Treasure heaped at the lower right: armour with a sword leaning on it,
    // a chest, a sack of gold, coins and a ring in front.
    paintShadow(image, 206, 190, 100);
    icons.draw(image, 272, 136, 31, 2);
    icons.draw(image, 246, 130, 25, 2);
    icons.draw(image, 244, 154, 44, 2);
    icons.draw(image, 208, 150, 43, 2);
    icons.draw(image, 280, 162, 38, 2);
    icons.draw(image, 232, 170, 47, 2);
    return image;
}

QImage renderInstructions(const IconSet& icons)
{
    QImage image = blank(250, 75, {0, 0, 0});
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 250; ++x) {
            // Moss in the upper left, fading to black towards the lower right.
            const double d = (x / 250.0) * 0.8 + (y / 75.0) * 0.7;
            put(image, x, y, mossAt(x, y, 1 - smoothstep(0.15, 1.15, d)));
        }
    }
    paintTitle(image, "Gloamreach", 10, 4, 2);
    icons.draw(image, 106, 40, 45, 2);
    const Bitmap word = typeset(Face::Small, "instructions");
    constexpr int zoom = 2;
    const int tx = 144;
    const int ty = 50;
    for (int y = -1; y <= word.height * zoom; ++y)
        for (int x = -1; x <= word.width * zoom; ++x) {
            const bool inkHere = x >= 0 && y >= 0 && word.at(x / zoom, y / zoom);
            const bool inkShadow = x >= 1 && y >= 1 && word.at((x - 1) / zoom, (y - 1) / zoom);
            if (inkHere)
                put(image, tx + x, ty + y,
                    y % zoom == 0 && !word.at(x / zoom, y / zoom - 1) ? Rgb{255, 250, 160}
                                                                      : Rgb{244, 220, 40});
            else if (inkShadow)
                put(image, tx + x, ty + y, {30, 24, 0});
        }
    return image;
}

} // namespace art
