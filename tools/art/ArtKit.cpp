/*
 * Raster helpers for drawing on RGB32 QImages. Colour arithmetic on Rgb values rounds and clamps
 * to 0–255 through clampByte. Every shape routine writes through put or blend, which drop
 * out-of-range coordinates, so shapes may extend past the image edges. Shapes include rectangles,
 * Bresenham lines, triangles found by a signed-area test, and thick strokes antialiased by 4×4
 * supersampling. Deterministic hash-based value noise and its fractal sum give repeatable texture
 * for a given seed, and sine and cosine come from a polynomial in this file.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>

namespace art {

// Unpacks 0xRRGGBB into channels: 0x336699 gives {0x33, 0x66, 0x99}, and bits above the low 24 are
// ignored.
Rgb rgb(unsigned hex)
{
    return {int((hex >> 16) & 0xff), int((hex >> 8) & 0xff), int(hex & 0xff)};
}

// Rounds halves upward with floor(v + 0.5), then clamps: 127.5 gives 128, -3 gives 0 and 300 gives
// 255.
int clampByte(double v)
{
    return int(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
}

// Per-channel linear interpolation: t = 0 gives a and t = 1 gives b. t is not clamped here, so
// values outside 0..1 extrapolate and only the channel clamp limits the result.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t)};
}

// Multiplies each channel, so {200, 100, 0} scaled by 0.45 becomes {90, 45, 0}.
Rgb scale(Rgb c, double f)
{
    return {clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f)};
}

Rgb add(Rgb c, int amount)
{
    return {clampByte(c.r + amount), clampByte(c.g + amount), clampByte(c.b + amount)};
}

// Reads outside the image yield a default-constructed Rgb; the alpha channel of the pixel is
// dropped.
Rgb pixel(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return {};
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

// Out-of-range writes are ignored, which is what lets every shape below clip itself.
void put(QImage& image, int x, int y, Rgb c)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    image.setPixel(x, y, qRgb(c.r, c.g, c.b));
}

// Alpha is clamped to 0..1; at 0.5 the pixel moves halfway from its current colour toward c.
void blend(QImage& image, int x, int y, Rgb c, double alpha)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    put(image, x, y, mix(pixel(image, x, y), c, std::clamp(alpha, 0.0, 1.0)));
}

// Draws nothing when w or h is zero or negative; each pixel is clipped by put.
void fill(QImage& image, int x, int y, int w, int h, Rgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            put(image, i, j, c);
}

// Outlines the rectangle on its own outermost pixels; w of 1 collapses the outline to one vertical
// line.
void frame(QImage& image, int x, int y, int w, int h, Rgb c)
{
    lineH(image, x, x + w - 1, y, c);
    lineH(image, x, x + w - 1, y + h - 1, c);
    lineV(image, x, y, y + h - 1, c);
    lineV(image, x + w - 1, y, y + h - 1, c);
}

// Both ends are inclusive, and the two x values may be given in either order.
void lineH(QImage& image, int x0, int x1, int y, Rgb c)
{
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        put(image, x, y, c);
}

void lineV(QImage& image, int x, int y0, int y1, Rgb c)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        put(image, x, y, c);
}

// Integer Bresenham line with both ends inclusive. For (0,0) to (2,1): dx = 2, dy = -1, err = 1.
// The first step moves both x and y, giving (1,1), and the next moves only x, giving (2,1).
void line(QImage& image, int x0, int y0, int x1, int y1, Rgb c)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(image, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

namespace {

// Twice the signed area of triangle a, b, p; its sign tells which side of line ab p lies on, and
// it is zero when the points are collinear.
double edge(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

} // namespace

// Samples each pixel centre in the bounding box. Dividing by the full area makes all three weights
// non-negative inside for either winding. Pixels whose centre lies exactly on an edge are drawn,
// and a zero-area triangle draws nothing.
void triangle(QImage& image, double ax, double ay, double bx, double by, double cx, double cy,
              Rgb colour)
{
    const int x0 = int(std::floor(std::min({ax, bx, cx})));
    const int x1 = int(std::ceil(std::max({ax, bx, cx})));
    const int y0 = int(std::floor(std::min({ay, by, cy})));
    const int y1 = int(std::ceil(std::max({ay, by, cy})));
    const double area = edge(ax, ay, bx, by, cx, cy);
    if (area == 0.0)
        return;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double w0 = edge(bx, by, cx, cy, px, py) / area;
            const double w1 = edge(cx, cy, ax, ay, px, py) / area;
            const double w2 = edge(ax, ay, bx, by, px, py) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0)
                put(image, x, y, colour);
        }
    }
}

// Covers a capsule of radius width/2 around the segment with 16 samples per pixel. Coverage scales
// alpha, so 8 hits at alpha 1 blend halfway. A zero-length segment keeps t at 0 and draws a disc.
void stroke(QImage& image, double x0, double y0, double x1, double y1, double width, Rgb c,
            double alpha)
{
    const double r = width / 2;
    const int left = int(std::floor(std::min(x0, x1) - r));
    const int right = int(std::ceil(std::max(x0, x1) + r));
    const int top = int(std::floor(std::min(y0, y1) - r));
    const int bottom = int(std::ceil(std::max(y0, y1) + r));
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4;
                    const double py = y + (sy + 0.5) / 4;
                    double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
                    t = std::clamp(t, 0.0, 1.0);
                    const double ex = px - (x0 + t * dx);
                    const double ey = py - (y0 + t * dy);
                    if (ex * ex + ey * ey <= r * r)
                        ++hits;
                }
            }
            if (hits > 0)
                blend(image, x, y, c, alpha * hits / 16.0);
        }
    }
}

// Uses the same weights as triangle for a single point, and returns false for a degenerate
// triangle.
bool insideTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                    double cy)
{
    const double area = edge(ax, ay, bx, by, cx, cy);
    if (area == 0.0)
        return false;
    const double w0 = edge(bx, by, cx, cy, px, py) / area;
    const double w1 = edge(cx, cy, ax, ay, px, py) / area;
    const double w2 = edge(ax, ay, bx, by, px, py) / area;
    return w0 >= 0 && w1 >= 0 && w2 >= 0;
}

// Clamps t to 0..1 and applies 3t² − 2t³; x midway between the edges gives 0.5.
double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The bevel lies one pixel outside the w×h area: dark above and left, light below and right. The
// two corners where dark meets light take the colour halfway between them.
void sunkenBox(QImage& image, int x, int y, int w, int h, Rgb face, bool filled)
{
    if (filled)
        fill(image, x, y, w, h, face);
    const Rgb dark = scale(face, 0.45);
    const Rgb light = add(face, 38);
    lineH(image, x - 1, x + w, y - 1, dark);
    lineV(image, x - 1, y - 1, y + h, dark);
    lineH(image, x - 1, x + w, y + h, light);
    lineV(image, x + w, y - 1, y + h, light);
    put(image, x - 1, y + h, mix(dark, light, 0.5));
    put(image, x + w, y - 1, mix(dark, light, 0.5));
}

// The bevel lies inside the area. The dark lines are drawn last, so the top-right and bottom-left
// corners end up dark.
void raisedBox(QImage& image, int x, int y, int w, int h, Rgb face, bool filled)
{
    if (filled)
        fill(image, x, y, w, h, face);
    const Rgb light = add(face, 45);
    const Rgb dark = scale(face, 0.45);
    lineH(image, x, x + w - 1, y, light);
    lineV(image, x, y, y + h - 1, light);
    lineH(image, x, x + w - 1, y + h - 1, dark);
    lineV(image, x + w - 1, y, y + h - 1, dark);
}

// Mixes both coordinates and the seed through multiplies and xor-shifts into 32 bits. The same
// inputs always give the same value, and negative coordinates wrap through the uint64 conversion.
std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
    h ^= std::uint64_t(seed) * 0x27D4EB2F165667C5ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return std::uint32_t(h);
}

// Dividing by 2^32 maps the hash into [0, 1).
double hash01(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    return hash(x, y, seed) / 4294967296.0;
}

// Hashes the four surrounding integer corners and blends them bilinearly, using the fraction eased
// by 3t² − 2t³. At integer points the result equals that corner's hash.
double valueNoise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = std::int64_t(fx);
    const auto iy = std::int64_t(fy);
    double tx = x - fx;
    double ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, seed);
    const double b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed);
    const double d = hash01(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Each octave doubles the frequency, halves the amplitude and offsets the seed by 101·i. Dividing
// by the total weight (1.75 for three octaves) keeps the result in [0, 1).
double fractal(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + std::uint32_t(i) * 101u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
    }
    return sum / weight;
}

double sine(double x)
{
    // Reduce to [-pi, pi], then to [-pi/2, pi/2], then a Taylor polynomial.
    const double twoPi = 2 * kPi;
    // For example, x = 3π/4 folds to π/4, which has the same sine. The polynomial is the Taylor
    // series expanded through x^11.
    x -= twoPi * std::floor(x / twoPi + 0.5);
    if (x > kPi / 2)
        x = kPi - x;
    else if (x < -kPi / 2)
        x = -kPi - x;
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

double cosine(double x)
{
    // Cosine is sine shifted by a quarter turn, so it shares the same reduction and polynomial.
    return sine(x + kPi / 2);
}

// Creates an RGB32 image of the given size filled with colour c.
QImage blank(int w, int h, Rgb c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(c.r, c.g, c.b));
    return image;
}

} // namespace art
