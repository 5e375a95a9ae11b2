// The map halves with the compass rose, the health bar and the clock plate.
#include "PixelFont.h"
#include "Render.h"
#include "Surfaces.h"

#include <cmath>
#include <vector>

namespace art {

Rgb mapSurface(int x, int y)
{
    const double grain = (hash01(x, y, 71) - 0.5) * 3;
    return add(kWellFace, int(std::floor(6 - y * 0.1 + grain + 0.5)));
}

Rgb mapSlate(int x, int y)
{
    const double grain = (hash01(x, y, 71) - 0.5) * 3;
    return add(kMapFace, int(std::floor(3 - y * 0.05 + grain + 0.5)));
}

void recess(QImage& image, int x, int y, int w, int h)
{
    const Rgb base = pixel(image, x - 3, y - 3);
    const Rgb shadow = scale(base, 0.5);
    const Rgb deep{16, 16, 18};
    const Rgb lit = add(base, 34);
    const Rgb litInner = add(kWellFace, 10);
    // Outer ring.
    lineH(image, x - 2, x + w + 1, y - 2, shadow);
    lineV(image, x - 2, y - 2, y + h + 1, shadow);
    lineH(image, x - 2, x + w + 1, y + h + 1, lit);
    lineV(image, x + w + 1, y - 1, y + h + 1, lit);
    // Inner ring.
    lineH(image, x - 1, x + w, y - 1, deep);
    lineV(image, x - 1, y - 1, y + h, deep);
    lineH(image, x, x + w, y + h, mix(litInner, base, 0.3));
    lineV(image, x + w, y, y + h, mix(litInner, base, 0.3));
}

namespace {

// How a rose is coloured: the silver one of the map well, or the quiet one of
// the treasure map, where the red, grey and blue marks must stand out
// wherever they fall (the art tool checks their contrast).
struct RoseColours {
    Rgb (*surface)(int x, int y);
    Rgb lightNear, lightFar, darkNear, darkFar;
    Rgb shadow;
    double shadowStrength;
    Rgb hub, hubRing;
    Rgb letter, letterShadow;
    int letterX; // the "N": over the north point, or beside it
};

const RoseColours kSilverRose{
    mapSurface, {250, 250, 255}, {196, 198, 210}, {128, 130, 142}, {92, 94, 106}, {20, 20, 24},
    0.55,       {255, 255, 255}, {70, 72, 84},    {236, 236, 244}, {28, 28, 32},  38};
// Only a little lighter and darker than the slate.  Its "N" stands in the gap
// between the third and fourth columns, where no mark falls.
const RoseColours kQuietRose{mapSlate,     {46, 47, 56},    {40, 41, 50}, {17, 17, 21},
                             {21, 21, 26}, {10, 10, 12},    0.45,         {44, 45, 54},
                             {14, 14, 17}, {150, 150, 160}, {12, 12, 14}, 44};

struct Facet {
    double ax, ay, bx, by, cx, cy;
    Rgb near; // colour at the centre
    Rgb far;  // colour at the tip
    double tipX, tipY;
};

// The eight points of the rose as light and dark half-facets, the short
// diagonal points first so that the long ones lie over them.
std::vector<Facet> roseFacets(double cx, double cy, const RoseColours& colours)
{
    std::vector<Facet> facets;
    const Rgb lightNear = colours.lightNear;
    const Rgb lightFar = colours.lightFar;
    const Rgb darkNear = colours.darkNear;
    const Rgb darkFar = colours.darkFar;
    auto point = [&](double angle, double length, double halfWidth) {
        const double dx = sine(angle);
        const double dy = -cosine(angle);
        const double tx = cx + dx * length;
        const double ty = cy + dy * length;
        // Side points at right angles, a little out from the centre.
        const double lx = cx - dy * halfWidth + dx * halfWidth;
        const double ly = cy + dx * halfWidth + dy * halfWidth;
        const double rx = cx + dy * halfWidth + dx * halfWidth;
        const double ry = cy - dx * halfWidth + dy * halfWidth;
        facets.push_back({cx, cy, lx, ly, tx, ty, lightNear, lightFar, tx, ty});
        facets.push_back({cx, cy, rx, ry, tx, ty, darkNear, darkFar, tx, ty});
    };
    for (int i = 0; i < 4; ++i)
        point(kPi / 4 + i * kPi / 2, 20, 4.5);
    for (int i = 0; i < 4; ++i)
        point(i * kPi / 2, 31, 6.5);
    return facets;
}

QImage renderRose(const RoseColours& colours)
{
    QImage image = blank(80, 80, kWellFace);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            put(image, x, y, colours.surface(x, y));

    const double cx = 40;
    const double cy = 40.5;
    const std::vector<Facet> facets = roseFacets(cx, cy, colours);
    constexpr int samples = 4;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            double r = 0, g = 0, b = 0, covered = 0, shadow = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double px = x + (sx + 0.5) / samples;
                    const double py = y + (sy + 0.5) / samples;
                    const Facet* top = nullptr;
                    bool shaded = false;
                    for (const Facet& f : facets) {
                        if (insideTriangle(px, py, f.ax, f.ay, f.bx, f.by, f.cx, f.cy))
                            top = &f;
                        if (insideTriangle(px - 1.2, py - 1.2, f.ax, f.ay, f.bx, f.by, f.cx, f.cy))
                            shaded = true;
                    }
                    if (top) {
                        const double ex = px - top->tipX;
                        const double ey = py - top->tipY;
                        const double dist = std::sqrt(ex * ex + ey * ey);
                        const double tx = top->tipX - cx;
                        const double ty = top->tipY - cy;
                        const double t = 1 - dist / std::sqrt(tx * tx + ty * ty);
                        const Rgb c = mix(top->near, top->far, std::clamp(t, 0.0, 1.0));
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        covered += 1;
                    } else if (shaded) {
                        shadow += 1;
                    }
                }
            }
            const double n = samples * samples;
            Rgb base = pixel(image, x, y);
            base = mix(base, colours.shadow, colours.shadowStrength * shadow / n);
            if (covered > 0) {
                const Rgb star{clampByte(r / covered), clampByte(g / covered),
                               clampByte(b / covered)};
                base = mix(base, star, covered / n);
            }
            put(image, x, y, base);
        }
    }
    // The hub and the "N" over the north point.
    for (int y = 37; y <= 43; ++y)
        for (int x = 37; x <= 43; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= 2.6)
                put(image, x, y, d < 1.3 ? colours.hub : colours.hubRing);
        }
    const Bitmap north = typeset(Face::Small, "N");
    for (int y = 0; y < north.height; ++y)
        for (int x = 0; x < north.width; ++x)
            if (north.at(x, y)) {
                put(image, colours.letterX + x + 1, 1 + y + 1, colours.letterShadow);
                put(image, colours.letterX + x, 1 + y, colours.letter);
            }
    return image;
}

} // namespace

QImage renderCompassHalf()
{
    return renderRose(kSilverRose);
}

QImage renderMap()
{
    QImage image = blank(160, 80, kWellFace);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            put(image, x, y, mapSlate(x, y));
    const QImage rose = renderRose(kQuietRose);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            put(image, 80 + x, y, pixel(rose, x, y));
    return image;
}

QImage renderHealth()
{
    // Dark red through red, orange and yellow to bright green, rounded at both
    // ends, lit along the top and darker along the lower edge.
    const Rgb stops[] = {{110, 8, 8}, {214, 30, 24}, {240, 130, 20}, {244, 222, 40}, {60, 230, 60}};
    QImage image = blank(100, 12, {0, 0, 0});
    for (int x = 0; x < 100; ++x) {
        const double t = x / 99.0 * 4;
        const int i = std::min(3, int(t));
        const Rgb hue = mix(stops[i], stops[i + 1], t - i);
        for (int y = 0; y < 12; ++y) {
            double light = 1.0;
            if (y == 1)
                light = 1.45;
            else if (y == 2)
                light = 1.25;
            else if (y >= 9)
                light = 0.78 - (y - 9) * 0.14;
            else if (y == 0)
                light = 0.9;
            put(image, x, y, scale(hue, light));
        }
    }
    // Rounded ends: the corner pixels fade into the trough.
    const Rgb trough{20, 16, 16};
    for (int x : {0, 99}) {
        for (int y : {0, 11})
            put(image, x, y, trough);
        for (int y : {1, 10})
            put(image, x, y, mix(pixel(image, x, y), trough, 0.5));
    }
    for (int y : {0, 11}) {
        put(image, 1, y, mix(pixel(image, 1, y), trough, 0.5));
        put(image, 98, y, mix(pixel(image, 98, y), trough, 0.5));
    }
    return image;
}

QImage renderClock()
{
    QImage image = blank(32, 16, {38, 38, 42});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            put(image, x, y, add({36, 36, 40}, int(std::floor((hash01(x, y, 5) - 0.5) * 3 + 0.5))));
    // A faint raised edge.
    lineH(image, 0, 31, 0, {70, 70, 76});
    lineV(image, 0, 0, 15, {62, 62, 68});
    lineH(image, 0, 31, 15, {20, 20, 22});
    lineV(image, 31, 1, 15, {22, 22, 24});
    return image;
}

} // namespace art
