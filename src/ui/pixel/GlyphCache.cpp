/*
 * Keeps one GlyphCache per distinct font and hands it out through forFont. While the game's faces
 * wait for the first frame, a font that has a baked face gets a cache filled from those stored
 * pixels. Any other font gets a live cache, which renders each character into a scratch image the
 * first time it is asked for. glyph() is the single path that makes a glyph and marks it used, and
 * advance, pixels, covers, width and print are all built on it. Once the faces are loaded,
 * bakedGlyphsMatch compares every baked glyph used so far with the live glyph for the same font.
 */
#include "ui/pixel/GlyphCache.h"

#include "ui/pixel/BakedFaces.h"
#include "ui/pixel/GameFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace gloam {

namespace {

// Room around a glyph's cell for parts that reach past it.
constexpr int Margin = 8;

using CacheList = std::vector<std::pair<QFont, std::unique_ptr<GlyphCache>>>;

// A handful of faces at most, so short lists compared by value.  Kept for
// the life of the process: fonts must not be released after the
// application object that owns the font engines.
CacheList& liveCaches()
{
    static auto* caches = new CacheList;
    return *caches;
}

// This list is kept apart from liveCaches so that one font can have both a baked cache and a live
// cache, which bakedGlyphsMatch then compares.
CacheList& bakedCaches()
{
    static auto* caches = new CacheList;
    return *caches;
}

// This is a linear search by QFont equality. forFont appends only fonts it did not find, so each
// list holds a font at most once.
const GlyphCache* find(const CacheList& caches, const QFont& font)
{
    for (const auto& [known, cache] : caches)
        if (known == font)
            return cache.get();
    return nullptr;
}

// Faces are matched on the toString() of the unshaped font, so a stored description must include
// the added PreferNoShaping. With no registered set, or no matching entry, the result is null, and
// forFont then loads the faces.
const BakedFace* bakedFace(const QFont& font)
{
    const BakedFaces* baked = registeredBakedFaces();
    if (!baked)
        return nullptr;
    const QString description = GlyphCache::unshaped(font).toString();
    for (const BakedFace& face : baked->faces)
        if (description == QLatin1String(face.font))
            return &face;
    return nullptr;
}

} // namespace

// Only the waiting state looks at baked caches. Once installGameFonts has run, every call goes to
// the live list. The returned references stay valid as the vectors grow, because each cache sits
// behind its own unique_ptr.
const GlyphCache& GlyphCache::forFont(const QFont& font)
{
    if (gameFontsWaiting()) {
        if (const GlyphCache* cache = find(bakedCaches(), font))
            return *cache;
        if (const BakedFace* face = bakedFace(font)) {
            bakedCaches().emplace_back(font, std::make_unique<GlyphCache>(font, *face));
            return *bakedCaches().back().second;
        }
        // A face that was not baked: the faces are loaded now.
        installGameFonts();
    }
    if (const GlyphCache* cache = find(liveCaches(), font))
        return *cache;
    liveCaches().emplace_back(font, std::make_unique<GlyphCache>(font));
    return *liveCaches().back().second;
}

QFont GlyphCache::unshaped(QFont font)
{
    // The flag is ORed into the existing strategy, so the NoAntialias strategy set by designFont
    // survives.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

// Punctuation beyond Latin-1 that the game's texts use.
constexpr char16_t Extras[] = {u'\u2013', u'\u2014', u'\u2018', u'\u2019',
                               u'\u201c', u'\u201d', u'\u2022', u'\u2026'};

// The list holds 224 codes from 0x20 to 0xff, then the 8 extras, which is the same order the slots
// use.
std::vector<QChar> GlyphCache::heldCharacters()
{
    std::vector<QChar> held;
    for (int code = First; code <= Last; ++code)
        held.emplace_back(char16_t(code));
    for (const char16_t code : Extras)
        held.emplace_back(code);
    return held;
}

// The extras get empty, unmade slots up front, in the order of Extras. slot() finds them by linear
// search.
void GlyphCache::addExtras()
{
    for (const char16_t code : Extras)
        m_extras.emplace_back(QChar(code), Glyph());
}

// The faces are loaded before measuring, so the metrics come from the installed faces and their
// substitutions.
GlyphCache::GlyphCache(const QFont& font) : m_font(unshaped(font))
{
    installGameFonts();
    const QFontMetrics metrics(m_font);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
    m_lineSpacing = metrics.lineSpacing();
    m_underlinePos = metrics.underlinePos();
    addExtras();
}

// The baked pixel table holds x,y pairs. A glyph with first 10 and count 3 reads entries 20 to 25.
// Runs that would pass the end of the table, and codes without a slot, are skipped. Those glyphs
// stay unmade, so they are rendered live when first used.
GlyphCache::GlyphCache(const QFont& font, const BakedFace& baked)
    : m_font(unshaped(font)), m_ascent(baked.ascent), m_height(baked.height),
      m_lineSpacing(baked.lineSpacing), m_underlinePos(baked.underlinePos)
{
    addExtras();
    for (const BakedGlyph& from : baked.glyphs) {
        Glyph* to = slot(QChar(from.code));
        if (!to || 2 * (std::size_t(from.first) + from.count) > baked.pixels.size())
            continue;
        to->made = true;
        to->advance = from.advance;
        for (std::uint32_t i = 0; i < from.count; ++i) {
            const QPoint pixel(baked.pixels[2 * (from.first + i)],
                               baked.pixels[2 * (from.first + i) + 1]);
            to->pixels.push_back(pixel);
            to->bounds |= QRect(pixel, QSize(1, 1));
        }
    }
}

// Called after the faces are loaded, forFont skips the baked lists and returns or builds the live
// cache for the same font.
bool GlyphCache::bakedGlyphsMatch()
{
    for (const auto& [font, baked] : bakedCaches())
        if (!baked->matches(forFont(font)))
            return false;
    return true;
}

// The four metrics must match exactly. Only glyphs both made and used are compared. A character
// the live cache does not hold matches only a negative baked advance. Pixel lists are compared in
// order, and render always emits them row by row.
bool GlyphCache::matches(const GlyphCache& live) const
{
    if (m_ascent != live.m_ascent || m_height != live.m_height ||
        m_lineSpacing != live.m_lineSpacing || m_underlinePos != live.m_underlinePos)
        return false;
    auto same = [&live](const Glyph& g, QChar c) {
        if (!g.made || !g.used)
            return true;
        const Glyph* other = live.glyph(c);
        return other ? other->advance == g.advance && other->pixels == g.pixels : g.advance < 0;
    };
    for (std::size_t i = 0; i < m_glyphs.size(); ++i)
        if (!same(m_glyphs[i], QChar(char16_t(First + int(i)))))
            return false;
    for (const auto& [c, g] : m_extras)
        if (!same(g, c))
            return false;
    return true;
}

// The made flag is set first, so each glyph is rendered at most once, even when it turns out not
// to be held. The scratch image is sized once. For example, maxWidth 15 and height 13 give max(15,
// 26) + 16 = 42 by 29.
const GlyphCache::Glyph& GlyphCache::made(Glyph& glyph, QChar c) const
{
    if (glyph.made)
        return glyph;
    glyph.made = true;
    if (!c.isPrint() && c != QChar::Space) {
        glyph.advance = -1; // not held: drawn by the painter
        return glyph;
    }
    installGameFonts();
    if (m_scratch.isNull()) {
        const QFontMetrics metrics(m_font);
        m_scratch = QImage(std::max(metrics.maxWidth(), 2 * m_height) + 2 * Margin,
                           m_height + 2 * Margin, QImage::Format_ARGB32_Premultiplied);
    }
    render(glyph, c, m_scratch);
    return glyph;
}

// Drawing at (Margin, Margin + ascent) puts the baseline one ascent below the cell's top.
// Subtracting Margin then gives offsets from the pen at the line's top. A pixel counts when its
// alpha is at least 128.
void GlyphCache::render(Glyph& glyph, QChar c, QImage& scratch) const
{
    glyph.advance = QFontMetrics(m_font).horizontalAdvance(c);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(Margin, Margin + m_ascent), QString(c));
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if (qAlpha(line[x]) >= 128) {
                glyph.pixels.emplace_back(x - Margin, y - Margin);
                glyph.bounds |= QRect(x - Margin, y - Margin, 1, 1);
            }
    }
}

// A Latin-1 code maps straight to its index, so 'A' (0x41) gives index 33. The pointer is
// non-const because the glyph storage is mutable.
GlyphCache::Glyph* GlyphCache::slot(QChar c) const
{
    const int code = c.unicode();
    if (code >= First && code <= Last)
        return &m_glyphs[std::size_t(code - First)];
    for (auto& [extra, g] : m_extras)
        if (extra == c)
            return &g;
    return nullptr;
}

// Every query marks the glyph used, which is what bakedGlyphsMatch checks. The result is null for
// characters with no slot and for unheld ones (advance -1).
const GlyphCache::Glyph* GlyphCache::glyph(QChar c) const
{
    Glyph* g = slot(c);
    if (!g)
        return nullptr;
    made(*g, c);
    g->used = true;
    return g->advance < 0 ? nullptr : g;
}

int GlyphCache::advance(QChar c) const
{
    const Glyph* g = glyph(c);
    return g ? g->advance : -1;
}

std::span<const QPoint> GlyphCache::pixels(QChar c) const
{
    const Glyph* g = glyph(c);
    return g ? std::span<const QPoint>(g->pixels) : std::span<const QPoint>();
}

// Each character is made and marked used as the loop goes, and the loop stops at the first miss.
bool GlyphCache::covers(QStringView text) const
{
    for (const QChar c : text)
        if (!glyph(c))
            return false;
    return true;
}

// With any unheld character, the whole string is measured by QFontMetrics. Otherwise the width is
// the sum of the advances: 6, 6 and 3 give 15.
int GlyphCache::width(QStringView text) const
{
    if (!covers(text)) {
        installGameFonts();
        return QFontMetrics(m_font).horizontalAdvance(text.toString());
    }
    int total = 0;
    for (const QChar c : text)
        total += glyph(c)->advance;
    return total;
}

// Non-32-bit images, and text containing unheld characters, go to QPainter at baseline y + ascent,
// which is the baseline the glyph offsets assume. Otherwise the colour is forced opaque and
// written raw through bits(). Per-pixel clip tests are skipped whenever a glyph's translated
// bounds lie wholly inside the area.
void GlyphCache::print(QImage& target, int x, int y, QStringView text, QRgb color,
                       const QRect& clip) const
{
    const QRect area = clip.isEmpty() ? target.rect() : (clip & target.rect());
    if (target.depth() != 32 || !covers(text)) {
        installGameFonts();
        QPainter painter(&target);
        painter.setFont(m_font);
        painter.setPen(QColor::fromRgb(color));
        painter.setClipRect(area);
        painter.drawText(QPoint(x, y + m_ascent), text.toString());
        return;
    }
    const QRgb pixel = color | 0xff000000u;
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    int penX = x;
    for (const QChar c : text) {
        const Glyph& g = *glyph(c);
        const bool inside = area.contains(g.bounds.translated(penX, y));
        for (const QPoint& offset : g.pixels) {
            const int px = penX + offset.x();
            const int py = y + offset.y();
            if (inside || area.contains(px, py))
                reinterpret_cast<QRgb*>(bits + py * stride)[px] = pixel;
        }
        penX += g.advance;
    }
}

} // namespace gloam
