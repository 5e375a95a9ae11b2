/*
 * Draws the adventurer, skeleton and ring as antialiased shapes in a square of side `side` at (x0,
 * y0), laid out in a 32-unit design space. paintIconFigures runs the same three figure functions
 * twice through one Sketch: first the shadow pass, which lays an offset dark stain for every part,
 * then the colour pass. Each Sketch primitive becomes a test of whether a point is inside it;
 * cover samples that test 4 × 4 times per pixel and blends with the fraction hit.
 */
#include "VectorFigures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace art {

namespace {

using Points = std::vector<std::pair<double, double>>;

// Draws in the 32-unit design space.  Every part is drawn as a dark outline
// first and its colour over it, back to front; in the shadow pass every part
// is drawn once, widened and offset, as a soft dark stain.
class Sketch {
public:
    // m_scale is pixels per design unit: a side of 64 gives 2.
    Sketch(QImage& image, double x0, double y0, double side)
        : m_image(image), m_x0(x0), m_y0(y0), m_scale(side / 32)
    {
    }

    // Switches every primitive between the stain and the outlined colour; paintIconFigures sets it
    // before each pass.
    void setShadowPass(bool on) { m_shadow = on; }

    void disc(double cx, double cy, double r, Rgb c)
    {
        // The stain is shifted 0.7 units right and down and widened by the outline, so it matches
        // the outlined shape's size, at 35 % black.
        if (m_shadow)
            return coverDisc(cx + kShadow, cy + kShadow, r + kOutline, kShadowColour, 0.35);
        // The outline disc is 0.55 units larger, so the colour disc drawn over it leaves a dark
        // ring that thin.
        coverDisc(cx, cy, r + kOutline, kInk, 1);
        coverDisc(cx, cy, r, c, 1);
    }

    void line(double x0, double y0, double x1, double y1, double w, Rgb c)
    {
        if (m_shadow)
            return coverLine(x0 + kShadow, y0 + kShadow, x1 + kShadow, y1 + kShadow,
                             w + 2 * kOutline, kShadowColour, 0.35);
        // Widened by kOutline on each side, so 0.55 units of ink remain along both edges after the
        // fill.
        coverLine(x0, y0, x1, y1, w + 2 * kOutline, kInk, 1);
        coverLine(x0, y0, x1, y1, w, c, 1);
    }

    // Only the outline (or, in the shadow pass, the shadow) of a line, for
    // shapes built from several strokes that must not cut into each other.
    void lineOutline(double x0, double y0, double x1, double y1, double w)
    {
        if (m_shadow)
            return coverLine(x0 + kShadow, y0 + kShadow, x1 + kShadow, y1 + kShadow,
                             w + 2 * kOutline, kShadowColour, 0.35);
        coverLine(x0, y0, x1, y1, w + 2 * kOutline, kInk, 1);
    }

    // A highlight or a crease: no outline, no shadow.
    void mark(double x0, double y0, double x1, double y1, double w, Rgb c)
    {
        // Marks and spots draw nothing in the shadow pass and have no outline.
        if (!m_shadow)
            coverLine(x0, y0, x1, y1, w, c, 1);
    }
    void spot(double cx, double cy, double r, Rgb c)
    {
        if (!m_shadow)
            coverDisc(cx, cy, r, c, 1);
    }

    // A polygon's outline is a stroke along every edge, the modulo closing it from the last point
    // back to the first. The stroke is centred on the edge, so the fill covers its inner half and
    // 0.55 units of ink stay outside.
    void polygon(const Points& points, Rgb c)
    {
        if (m_shadow) {
            // A copy, since the points passed in are const.
            Points moved = points;
            for (auto& p : moved) {
                p.first += kShadow;
                p.second += kShadow;
            }
            coverPolygon(moved, kShadowColour, 0.35);
            return;
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            coverLine(a.first, a.second, b.first, b.second, 2 * kOutline, kInk, 1);
        }
        coverPolygon(points, c, 1);
    }

private:
    // All in design units, scaled by m_scale when drawn.
    static constexpr double kOutline = 0.55;
    static constexpr double kShadow = 0.7;
    static constexpr Rgb kInk{22, 18, 26};
    static constexpr Rgb kShadowColour{0, 0, 0};

    // Coverage of one pixel by a test in design units, 4 × 4 samples.
    template <typename Inside>
    void cover(double left, double top, double right, double bottom, Rgb c, double alpha,
               Inside inside)
    {
        // floor and ceil widen the box to whole pixels, so partly covered pixels are tested;
        // pixels the shape misses get no hits and are left alone.
        const int px0 = int(std::floor(m_x0 + left * m_scale));
        const int py0 = int(std::floor(m_y0 + top * m_scale));
        const int px1 = int(std::ceil(m_x0 + right * m_scale));
        const int py1 = int(std::ceil(m_y0 + bottom * m_scale));
        for (int y = py0; y <= py1; ++y) {
            for (int x = px0; x <= px1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Sample points at quarter-pixel centres, mapped back into design units
                        // for the test.
                        const double u = (x + (sx + 0.5) / 4 - m_x0) / m_scale;
                        const double v = (y + (sy + 0.5) / 4 - m_y0) / m_scale;
                        if (inside(u, v))
                            ++hits;
                    }
                // Blends by the fraction of the 16 samples inside: 8 hits at alpha 1 give a half
                // blend.
                if (hits > 0)
                    blend(m_image, x, y, c, alpha * hits / 16.0);
            }
        }
    }

    void coverDisc(double cx, double cy, double r, Rgb c, double alpha)
    {
        cover(cx - r, cy - r, cx + r, cy + r, c, alpha, [&](double u, double v) {
            return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
        });
    }

    void coverLine(double x0, double y0, double x1, double y1, double w, Rgb c, double alpha)
    {
        const double r = w / 2;
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double length2 = dx * dx + dy * dy;
        cover(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r,
              std::max(y0, y1) + r, c, alpha, [&](double u, double v) {
                  // Projects the point onto the segment and clamps to its ends, so a line is a
                  // capsule with round caps; a zero-length segment becomes a disc at (x0, y0).
                  double t = length2 > 0 ? ((u - x0) * dx + (v - y0) * dy) / length2 : 0;
                  t = std::clamp(t, 0.0, 1.0);
                  const double ex = u - (x0 + t * dx);
                  const double ey = v - (y0 + t * dy);
                  return ex * ex + ey * ey <= r * r;
              });
    }

    void coverPolygon(const Points& points, Rgb c, double alpha)
    {
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const auto& [px, py] : points) {
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        cover(left, top, right, bottom, c, alpha, [&](double u, double v) {
            bool in = false;
            // Even-odd test: a ray to the right flips `in` at each edge it crosses. j trails i, so
            // the closing edge is included; edges with both ends on the same side of v are
            // skipped, so the division never meets yi equal to yj.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto& [xi, yi] = points[i];
                const auto& [xj, yj] = points[j];
                if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi)
                    in = !in;
            }
            return in;
        });
    }

    QImage& m_image;
    double m_x0;
    double m_y0;
    double m_scale;
    bool m_shadow = false;
};

// Back to front inside the figure: legs, sword arm, chest, head and last the shield, which lies
// over the chest.
void adventurer(Sketch& s)
{
    const Rgb skin{240, 190, 140};
    const Rgb skinShade{196, 136, 88};
    const Rgb hair{84, 46, 20};
    const Rgb trousers{128, 80, 40};
    const Rgb boots{70, 40, 18};
    const Rgb gold{226, 176, 48};
    // Legs and boots.
    s.line(6.0, 24.5, 5.4, 29.6, 2.3, trousers);
    s.line(9.2, 24.5, 9.8, 29.6, 2.3, trousers);
    s.line(4.6, 30.3, 6.2, 30.3, 1.6, boots);
    s.line(9.4, 30.3, 11.0, 30.3, 1.6, boots);
    // Sword arm and sword, raised.
    s.line(14.4, 12.6, 17.6, 7.4, 1.2, {226, 232, 244});
    s.mark(14.6, 11.9, 17.3, 7.5, 0.35, {255, 255, 255});
    s.line(10.2, 18.2, 13.0, 15.0, 1.7, skin);
    s.line(12.4, 13.2, 14.8, 15.0, 0.9, gold);
    s.disc(13.3, 14.6, 0.9, skin);
    // Bare chest and belt.
    s.polygon({{4.6, 17.4}, {10.8, 17.4}, {10.2, 24.8}, {5.2, 24.8}}, skin);
    s.mark(7.7, 19.8, 7.7, 23.6, 0.35, skinShade);
    s.mark(5.6, 19.6, 7.3, 19.9, 0.35, skinShade);
    s.mark(8.1, 19.9, 9.8, 19.6, 0.35, skinShade);
    s.line(5.0, 24.3, 10.4, 24.3, 1.1, hair);
    s.spot(7.7, 24.3, 0.5, gold);
    // Head: hair behind, face, eye.
    s.disc(7.4, 13.6, 2.7, hair);
    s.spot(8.3, 14.9, 2.1, skin);
    s.spot(9.3, 14.4, 0.35, {30, 20, 16});
    // Round wooden shield with an iron rim and a gold boss.
    s.disc(4.2, 20.8, 3.4, {96, 100, 112});
    s.spot(4.2, 20.8, 2.8, {156, 100, 50});
    s.mark(2.6, 18.9, 2.6, 22.7, 0.3, {110, 68, 32});
    s.mark(5.8, 18.9, 5.8, 22.7, 0.3, {110, 68, 32});
    s.disc(4.2, 20.8, 0.9, gold);
}

// Stands in the upper right of the design square, x 19 to 29 and y about 1 to 16.
void skeleton(Sketch& s)
{
    const Rgb bone{236, 234, 224};
    const Rgb hollow{40, 36, 44};
    // Legs, arms, spine, ribs, pelvis, skull.
    s.line(23.0, 12.6, 22.4, 15.6, 0.9, bone);
    s.line(25.0, 12.6, 25.6, 15.6, 0.9, bone);
    s.line(21.4, 7.6, 19.9, 10.6, 0.9, bone);
    s.line(19.9, 10.6, 19.6, 13.2, 0.9, bone);
    s.line(26.6, 7.6, 28.1, 10.6, 0.9, bone);
    s.line(28.1, 10.6, 28.4, 13.2, 0.9, bone);
    s.line(24.0, 6.6, 24.0, 12.0, 0.9, bone);
    // Three ribs, at y 8.2, 9.5 and 10.8.
    for (double y : {7.9, 9.2, 10.5})
        s.line(21.8, y + 0.3, 26.2, y + 0.3, 0.75, bone);
    s.polygon({{22.2, 11.8}, {25.8, 11.8}, {25.2, 13.2}, {22.8, 13.2}}, bone);
    s.polygon({{22.6, 5.0}, {25.4, 5.0}, {25.0, 6.7}, {23.0, 6.7}}, bone);
    s.disc(24.0, 3.5, 2.6, bone);
    s.spot(23.0, 3.6, 0.75, hollow);
    s.spot(25.0, 3.6, 0.75, hollow);
    s.mark(23.6, 6.2, 24.4, 6.2, 0.3, hollow);
}

void ring(Sketch& s)
{
    const Rgb gold{222, 172, 40};
    const Rgb lightGold{255, 232, 130};
    // The band as a chain of short strokes round an ellipse: all the outline
    // first, then the gold, then a highlight on the upper left.
    constexpr int steps = 40;
    // Points on an ellipse centred at (24, 26.4) with radii 5 and 4; at(steps) equals at(0), which
    // closes the band.
    auto at = [](int i) {
        const double a = 2 * kPi * i / steps;
        return std::pair{24 + 5.0 * cosine(a), 26.4 + 4.0 * sine(a)};
    };
    // Every outline comes before any gold, so each stroke's ink is covered by its neighbours'
    // gold; outlining stroke by stroke would cut dark seams across the band.
    for (int i = 0; i < steps; ++i)
        s.lineOutline(at(i).first, at(i).second, at(i + 1).first, at(i + 1).second, 1.7);
    for (int i = 0; i < steps; ++i)
        s.mark(at(i).first, at(i).second, at(i + 1).first, at(i + 1).second, 1.7, gold);
    // Steps 21 to 29 lie between a half and three quarters of a turn, where cosine and sine are
    // both negative: with y growing downwards that is the upper left, shifted a further 0.2 that
    // way.
    for (int i = steps / 2 + 1; i < steps * 3 / 4; ++i)
        s.mark(at(i).first - 0.2, at(i).second - 0.2, at(i + 1).first - 0.2, at(i + 1).second - 0.2,
               0.45, lightGold);
    // The setting and the red stone.
    s.polygon({{22.2, 22.8}, {25.8, 22.8}, {25.0, 21.0}, {23.0, 21.0}}, gold);
    s.disc(24.0, 20.6, 1.8, {206, 30, 40});
    s.spot(23.4, 20.0, 0.55, {255, 176, 176});
}

} // namespace

void paintIconFigures(QImage& image, double x0, double y0, double side)
{
    Sketch sketch(image, x0, y0, side);
    // All three shadows are laid before any colour, so no stain darkens a figure already drawn.
    for (bool shadow : {true, false}) {
        sketch.setShadowPass(shadow);
        // Back to front: the skeleton and the ring first, the adventurer over them.
        skeleton(sketch);
        ring(sketch);
        adventurer(sketch);
    }
}

} // namespace art
