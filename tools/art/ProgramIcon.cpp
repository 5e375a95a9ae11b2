// The program icon: the adventurer at the lower left, a skeleton at the upper
// right and a gold ring at the lower right, over green moss.  Each size is
// drawn for itself: 32 × 32 with the sheet's pixel figures, the larger sizes
// with the same figures drawn as shapes at the size's own resolution.
#include "Render.h"
#include "VectorFigures.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

Rgb mossTile(double u, double v, int size)
{
    // u, v in 0..1 across the icon; the detail follows the pixel size.
    const double f = size / 8.0;
    const double patches = fractal(u * 3.2, v * 3.2, 951, 3);
    const double tufts = fractal(u * f, v * f, 952, 2);
    Rgb c = mix({26, 70, 22}, {96, 164, 52}, smoothstep(0.25, 0.75, patches * 0.6 + tufts * 0.4));
    // Lit from the upper left.
    const double light = 1.15 - 0.45 * (u + v) / 2;
    return scale(c, light);
}

} // namespace

QImage renderProgramIcon(const IconSet& icons, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (size == 16) {
        // The small icon is the knife alone, on a clear ground.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixel(x, y, icons.icon(21).pixel(x, y));
        return image;
    }

    // 32 is square and opaque; the larger ones get rounded corners.
    const double radius = size == 32 ? 0 : size * 0.14;
    const double rim = size == 32 ? 0 : std::max(1.0, size / 32.0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double coverage = 1;
            if (radius > 0) {
                const double cx = std::clamp(x + 0.5, radius, size - radius);
                const double cy = std::clamp(y + 0.5, radius, size - radius);
                const double d =
                    std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy));
                coverage = std::clamp(radius - d + 0.5, 0.0, 1.0);
                // The rim: a dark band just inside the rounded edge.
                const double inner = radius - d;
                const double edgeX = std::min(x + 0.5, size - x - 0.5);
                const double edgeY = std::min(y + 0.5, size - y - 0.5);
                const double toEdge = std::min({inner, edgeX, edgeY});
                Rgb c = mossTile((x + 0.5) / size, (y + 0.5) / size, size);
                if (toEdge < rim)
                    c = {12, 30, 10};
                else if (toEdge < rim * 2)
                    c = mix(c, {170, 220, 120}, 0.35);
                image.setPixel(x, y, qRgba(c.r, c.g, c.b, clampByte(coverage * 255)));
                continue;
            }
            const Rgb c = mossTile((x + 0.5) / size, (y + 0.5) / size, size);
            image.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    }

    if (size == 32) {
        icons.draw(image, 16, 0, 2);
        icons.draw(image, 16, 16, 47);
        icons.draw(image, 0, 16, 48);
        return image;
    }
    // The same three figures in the same places, on the larger tile.
    const double inset = rim * 1.5;
    paintIconFigures(image, inset, inset, size - 2 * inset);
    return image;
}

} // namespace art
