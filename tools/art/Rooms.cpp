// The eight room views: floor textures, each a height field with its colours,
// lit by a low lamp from the upper left and by a pool of light at the centre
// that falls to black at the corners (the first view is evenly dark).
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace art {

namespace {

// Each view is kSize × kSize pixels; renderRooms lays the eight side by side in one 960 × 120
// strip.
constexpr int kSize = 120;

// What a texture gives for one point: the colour to light, and a height that renderView turns into
// shading through its differences between neighbours.
struct Sample {
    Rgb colour;
    double height; // 0..1
};

using Texture = std::function<Sample(double x, double y)>;

// Fractional part, always in [0, 1), also for negative input because floor rounds down:
// fract(-0.25) is 0.75.
double fract(double v)
{
    return v - std::floor(v);
}

// Distances to the nearest and second-nearest jittered point of a grid of
// `cell`-sized squares, and the nearest point's cell.
struct Voronoi {
    // Both start far larger than any distance found, so the first cell checked always becomes the
    // nearest.
    double f1 = 1e9;
    double f2 = 1e9;
    std::int64_t cellX = 0;
    std::int64_t cellY = 0;
};

// Only the 3 × 3 block of cells around the point's own cell is checked. For x = 10 and cell 4.2,
// cx is 2 and columns 1 to 3 are tried.
Voronoi voronoi(double x, double y, double cell, std::uint32_t seed)
{
    Voronoi v;
    const auto cx = std::int64_t(std::floor(x / cell));
    const auto cy = std::int64_t(std::floor(y / cell));
    for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
            // Each cell's point sits between 0.15 and 0.85 of the cell on each axis; seed and seed
            // + 1 give separate x and y offsets.
            const double px = (double(i) + 0.15 + 0.7 * hash01(i, j, seed)) * cell;
            const double py = (double(j) + 0.15 + 0.7 * hash01(i, j, seed + 1)) * cell;
            const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            // The old nearest moves to second place before being replaced, so f2 stays the
            // second-smallest distance seen.
            if (d < v.f1) {
                v.f2 = v.f1;
                v.f1 = d;
                v.cellX = i;
                v.cellY = j;
            } else if (d < v.f2) {
                v.f2 = d;
            }
        }
    }
    return v;
}

Sample swirledGrain(double x, double y)
{
    // Domain warp: the sampling point is pushed by low-frequency noise so the rings bend instead
    // of running straight.
    const double wx = x + 40 * fractal(x * 0.02, y * 0.02, 101, 3);
    const double wy = y + 40 * fractal(x * 0.02 + 5.2, y * 0.02 + 1.3, 102, 3);
    const double rings = sine(wx * 0.22 + wy * 0.1 + 9 * fractal(wx * 0.012, wy * 0.03, 103, 3));
    // Noise stretched ten to one, 0.9 along x and 0.09 along y, gives streaks that run along x.
    const double grain = valueNoise(wx * 0.9, wy * 0.09, 104);
    // Maps the sine's -1..1 to 0..1, the mix position between dark and light wood.
    const double t = 0.5 + 0.5 * rings;
    const Rgb colour = mix(mix({44, 24, 10}, {110, 66, 30}, t), {30, 16, 8}, grain * 0.35);
    return {colour, t * 0.55 + grain * 0.45};
}

Sample wovenStripes(double x, double y)
{
    constexpr double block = 12;
    const auto bx = std::int64_t(std::floor(x / block));
    const auto by = std::int64_t(std::floor(y / block));
    // Blocks alternate direction like a checkerboard. With negative block indices, at the border
    // samples, an odd sum gives -1, which still compares unequal to 0, so the pattern stays
    // unbroken.
    const bool across = (bx + by) % 2 == 0;
    const double u = across ? x : y; // along the strands
    const double v = across ? y : x; // across them
    // Three strands per block across the weave: p is the position inside one strand. At v = 8, 8 /
    // 12 × 3 = 2.0, so p is 0, the edge of the third strand.
    const double strands = fract(v / block) * 3;
    const double p = fract(strands);
    const auto strand = std::int64_t(std::floor(v / block * 3));
    // Rounds each strand: 0 at its edges, 1 in its middle.
    const double profile = sine(p * kPi);
    const double along = fract(u / block);
    // Near 0 at both ends of each block along the strands, rising to 1 within a fifth of a block,
    // so strands sink where they pass under the crossing ones.
    const double dip = smoothstep(0, 0.2, along) * smoothstep(0, 0.2, 1 - along);
    const double fibre = valueNoise(u * 0.7, v * 3.1, 201);
    // One tone per strand and block, so neighbouring strands differ slightly in brightness.
    const double tone = 0.85 + 0.3 * hash01(strand, across ? bx : by, 202);
    const double h = profile * (0.35 + 0.65 * dip) - fibre * 0.12;
    const Rgb colour = scale(mix({84, 84, 90}, {150, 150, 156}, std::clamp(h, 0.0, 1.0)), tone);
    return {colour, std::clamp(h, 0.0, 1.0)};
}

Sample blueMottle(double x, double y)
{
    const double n = fractal(x * 0.045, y * 0.045, 301, 4);
    const double spots = fractal(x * 0.16, y * 0.16, 302, 2);
    const double t = smoothstep(0.3, 0.72, n);
    Rgb colour = mix({22, 58, 170}, {96, 170, 255}, t);
    colour = mix(colour, {14, 36, 120}, smoothstep(0.55, 0.75, spots) * 0.6);
    return {colour, n * 0.7 + spots * 0.3};
}

Sample fineGravel(double x, double y)
{
    // One pebble per cell of a 4.2-unit grid, centred on the cell's jittered point.
    const Voronoi v = voronoi(x, y, 4.2, 401);
    const double radius = 1.9 + 0.7 * hash01(v.cellX, v.cellY, 402);
    // A parabolic dome: 1 at the pebble's centre, 0 at its radius and beyond, where the dark gap
    // colour shows.
    const double dome = std::max(0.0, 1 - (v.f1 / radius) * (v.f1 / radius));
    const double tone = hash01(v.cellX, v.cellY, 403);
    const double warm = hash01(v.cellX, v.cellY, 404) - 0.5;
    Rgb stone{clampByte(96 + tone * 80 + warm * 14), clampByte(96 + tone * 78),
              clampByte(98 + tone * 76 - warm * 14)};
    // The pebble reaches full colour once the dome passes about 0.45 (0.45 × 2.2 is 1), so only
    // its rim blends into the dark.
    const Rgb colour =
        dome > 0 ? mix({40, 38, 36}, stone, std::min(1.0, dome * 2.2)) : Rgb{34, 32, 30};
    return {colour, dome};
}

Sample scalySwirl(double x, double y)
{
    // Turn the plane around the centre, more near it, for the swirl.
    const double dx = x - 60;
    const double dy = y - 60;
    const double r = std::sqrt(dx * dx + dy * dy);
    // Turn in radians: 0.9 at the centre, fading to none by r = 85, plus a ripple of up to 0.25
    // along the radius.
    const double angle = 0.9 * (1 - smoothstep(0, 85, r)) + 0.25 * sine(r * 0.06);
    const double c = cosine(angle);
    const double s = sine(angle);
    // Rotates the point by angle about (60, 60), the centre of the view.
    const double sx = 60 + dx * c - dy * s;
    const double sy = 60 + dx * s + dy * c;

    // Scales 12 units wide on rows 7 units apart; odd rows are shifted half a scale.
    constexpr double w = 12;
    constexpr double h = 7;
    const auto row = std::int64_t(std::floor(sy / h));
    Sample best{{90, 40, 10}, 0};
    // The scales of the lower row overlap those above them.
    for (std::int64_t j = row; j <= row + 1; ++j) {
        // For negative j, j % 2 is -1, which still takes the shifted branch like any odd row.
        const double offset = (j % 2 == 0) ? 0 : w / 2;
        // Nearest column centre in this row; the neighbours on both sides are checked as well.
        const auto col = std::int64_t(std::floor((sx - offset) / w + 0.5));
        for (std::int64_t i = col - 1; i <= col + 1; ++i) {
            const double cx = double(i) * w + offset;
            const double cy = double(j) * h;
            // The vertical distance is weighted by 1.3, which makes each scale a little wider than
            // it is tall.
            const double d = std::sqrt((sx - cx) * (sx - cx) + (sy - cy) * (sy - cy) * 1.3);
            // Only points above the scale's centre line (plus half a unit) belong to it. Row + 1
            // is checked after row, so where both cover a point the later row wins and lies on
            // top. Points hit by no scale keep the dark colour at height 0.
            if (d < w * 0.62 && sy < cy + 0.5) {
                const double t = 1 - d / (w * 0.62);
                const double tone = 0.8 + 0.35 * hash01(i, j, 501);
                const Rgb colour = scale(mix({96, 40, 10}, {226, 128, 44}, std::sqrt(t)), tone);
                best = {colour, t};
            }
        }
    }
    return best;
}

Sample moss(double x, double y)
{
    const double patches = fractal(x * 0.05, y * 0.05, 601, 4);
    const double tufts = fractal(x * 0.3, y * 0.3, 602, 2);
    // Truncated coordinates: one random value per whole pixel, a fine speckle.
    const double grain = hash01(std::int64_t(x), std::int64_t(y), 603);
    // 0 is bare soil, 1 full moss; the small tuft term roughens the patch edges.
    const double cover = smoothstep(0.38, 0.58, patches + (tufts - 0.5) * 0.25);
    const Rgb soil = mix({54, 36, 20}, {96, 64, 34}, grain * 0.6 + tufts * 0.4);
    const Rgb green = mix({40, 88, 26}, {120, 178, 60}, tufts * 0.7 + grain * 0.3);
    return {mix(soil, green, cover), cover * 0.6 + tufts * 0.3 + grain * 0.1};
}

Sample crackedRock(double x, double y)
{
    // Two Voronoi scales: large slabs with deep cracks, and smaller cells for hairline cracks.
    const Voronoi big = voronoi(x, y, 26, 701);
    const Voronoi small = voronoi(x, y, 9, 702);
    const double tone = hash01(big.cellX, big.cellY, 703);
    const double surface = fractal(x * 0.12, y * 0.12, 704, 3);
    Rgb colour = scale(mix({88, 88, 92}, {156, 154, 150}, surface), 0.85 + 0.25 * tone);
    double h = 0.6 + surface * 0.4;
    // Small where the nearest two points are nearly equally far, that is close to the border
    // between two slabs.
    const double crack = big.f2 - big.f1;
    // Within 1.6 units of a border the colour darkens and the height drops to 0 on the border
    // itself. Example: crack 0.8 gives t 0.5, a mix of a quarter stone, and half the height.
    if (crack < 1.6) {
        const double t = crack / 1.6;
        colour = mix({18, 18, 20}, colour, t * t);
        h *= t;
    }
    const double hair = small.f2 - small.f1;
    // Hairlines appear only where a slow noise exceeds 0.58, so they come in patches rather than
    // everywhere.
    if (hair < 0.5 && fractal(x * 0.05, y * 0.05, 705, 2) > 0.58) {
        colour = mix({52, 52, 56}, colour, hair / 0.5);
        h *= 0.8 + 0.2 * hair / 0.5;
    }
    return {colour, h};
}

Sample lichen(double x, double y)
{
    const double rock = fractal(x * 0.08, y * 0.08, 801, 3);
    Rgb colour = mix({62, 40, 20}, {120, 84, 44}, rock);
    double h = rock * 0.5;
    const double blot = fractal(x * 0.07 + 3.1, y * 0.07, 802, 4);
    // Blot values 0.5 to 0.56 fade in the yellow edge; above 0.6 a paler core follows.
    const double rim = smoothstep(0.5, 0.56, blot);
    const double inner = smoothstep(0.6, 0.7, blot);
    if (rim > 0) {
        const Rgb yellow = mix({200, 160, 30}, {246, 222, 92}, inner);
        colour = mix(colour, yellow, rim);
        h += rim * 0.3 + inner * 0.1;
    }
    const Voronoi dots = voronoi(x, y, 7, 803);
    const double dotRadius = 1.4 * hash01(dots.cellX, dots.cellY, 804);
    // Each cell has a dot radius between 0 and 1.4, and only cells whose hash exceeds 0.45 show a
    // dot.
    if (dots.f1 < dotRadius && hash01(dots.cellX, dots.cellY, 805) > 0.45) {
        const bool orange = hash01(dots.cellX, dots.cellY, 806) > 0.6;
        colour = orange ? Rgb{214, 120, 30} : Rgb{230, 204, 70};
        h += 0.25;
    }
    // Capped because the lichen and dot additions can raise the height past 1.
    return {colour, std::min(1.0, h)};
}

void renderView(QImage& image, int view, const Texture& texture, double relief, bool pool)
{
    // The grid holds one extra sample on every side, so the central differences at x = 0 and x =
    // kSize - 1 have neighbours; textures are sampled at pixel centres.
    std::vector<Sample> samples(std::size_t((kSize + 2) * (kSize + 2)));
    for (int y = -1; y <= kSize; ++y)
        for (int x = -1; x <= kSize; ++x)
            samples[std::size_t((y + 1) * (kSize + 2) + x + 1)] = texture(x + 0.5, y + 0.5);
    auto at = [&](int x, int y) -> const Sample& {
        return samples[std::size_t((y + 1) * (kSize + 2) + x + 1)];
    };
    // Light from the upper left and above; lz is also the divisor below, so flat ground gets
    // exactly 1.
    const double lx = -0.55, ly = -0.6, lz = 0.58;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Surface slope from central differences; relief scales it, so a larger value deepens
            // the shading.
            const double nx = -(at(x + 1, y).height - at(x - 1, y).height) * relief;
            const double ny = -(at(x, y + 1).height - at(x, y - 1).height) * relief;
            // Flat ground gives (0 + 0 + 0.58) / 1 / 0.58 = 1. A slope with nx 0.5, ny 0 gives
            // (-0.275 + 0.58) / 1.118 / 0.58 ≈ 0.47.
            const double lambert = (nx * lx + ny * ly + lz) / std::sqrt(nx * nx + ny * ny + 1) / lz;
            const double shade = std::clamp(lambert, 0.35, 1.5);
            double light = 0.5;
            if (pool) {
                const double dx = x + 0.5 - 60;
                const double dy = y + 0.5 - 60;
                // d is 1 at the true corner, 60√2 from the centre. The light holds at 1.1 until d
                // 0.08 and reaches 0 at 0.97, so the corner pixels, at d ≈ 0.99, are black.
                const double d = std::sqrt(dx * dx + dy * dy) / (60 * std::sqrt(2.0));
                light = 1.1 * (1 - smoothstep(0.08, 0.97, d));
            }
            // Views are numbered from 1; view v fills columns (v - 1) × 120 to v × 120 - 1.
            put(image, (view - 1) * kSize + x, y, scale(at(x, y).colour, shade * light));
        }
    }
}

} // namespace

QImage renderRooms()
{
    QImage image = blank(8 * kSize, kSize, {0, 0, 0});
    // The first view has no pool, so it is lit at an even 0.5.
    renderView(image, 1, swirledGrain, 2.2, false);
    renderView(image, 2, wovenStripes, 2.5, true);
    renderView(image, 3, blueMottle, 3.0, true);
    renderView(image, 4, fineGravel, 1.6, true);
    renderView(image, 5, scalySwirl, 2.2, true);
    renderView(image, 6, moss, 2.2, true);
    renderView(image, 7, crackedRock, 2.0, true);
    renderView(image, 8, lichen, 2.0, true);
    return image;
}

} // namespace art
