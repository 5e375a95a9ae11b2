// Small drawing kit for the picture renderer.  Everything here is exact
// arithmetic on doubles and integers (no library transcendental functions,
// no font engine, no antialiasing from a paint engine), so every machine
// renders the very same pixels.
#pragma once

#include <QImage>

#include <cstdint>

namespace art {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb rgb(unsigned hex);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double f);
Rgb add(Rgb c, int amount);
int clampByte(double v);

// Pixel access with the bounds checked; writes outside the image are dropped.
Rgb pixel(const QImage& image, int x, int y);
void put(QImage& image, int x, int y, Rgb c);
void blend(QImage& image, int x, int y, Rgb c, double alpha);
void fill(QImage& image, int x, int y, int w, int h, Rgb c);
void frame(QImage& image, int x, int y, int w, int h, Rgb c);
void lineH(QImage& image, int x0, int x1, int y, Rgb c);
void lineV(QImage& image, int x, int y0, int y1, Rgb c);

// A one-pixel line between two points (Bresenham).
void line(QImage& image, int x0, int y0, int x1, int y1, Rgb c);
// Fills the triangle with corners a, b, c (pixel centres inside it).
void triangle(QImage& image, double ax, double ay, double bx, double by, double cx, double cy,
              Rgb colour);

// A straight stroke of `width` pixels with round ends, blended by coverage
// (4 × 4 samples a pixel).
void stroke(QImage& image, double x0, double y0, double x1, double y1, double width, Rgb c,
            double alpha = 1.0);
bool insideTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                    double cy);
double smoothstep(double edge0, double edge1, double x);

// Recessed box: darker top and left edges, lighter bottom and right edges,
// inner face filled with `face` when `filled`.
void sunkenBox(QImage& image, int x, int y, int w, int h, Rgb face, bool filled = true);
void raisedBox(QImage& image, int x, int y, int w, int h, Rgb face, bool filled = true);

// Deterministic noise.
std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t seed);
double hash01(std::int64_t x, std::int64_t y, std::uint32_t seed);
double valueNoise(double x, double y, std::uint32_t seed);
double fractal(double x, double y, std::uint32_t seed, int octaves);

// Own sine and cosine (range-reduced polynomials): the same digits on every libm.
double sine(double x);
double cosine(double x);
constexpr double kPi = 3.14159265358979323846;

QImage blank(int w, int h, Rgb c);

} // namespace art
