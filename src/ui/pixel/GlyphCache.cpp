#include "ui/pixel/GlyphCache.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace gloam {

namespace {

// Room around a glyph's cell for parts that reach past it.
constexpr int Margin = 8;

} // namespace

const GlyphCache& GlyphCache::forFont(const QFont& font)
{
    // A handful of faces at most, so a short list compared by value.  Kept
    // for the life of the process: fonts must not be released after the
    // application object that owns the font engines.
    static auto* caches = new std::vector<std::pair<QFont, std::unique_ptr<GlyphCache>>>;
    for (const auto& [known, cache] : *caches)
        if (known == font)
            return *cache;
    caches->emplace_back(font, std::make_unique<GlyphCache>(font));
    return *caches->back().second;
}

QFont GlyphCache::unshaped(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

GlyphCache::GlyphCache(const QFont& font) : m_font(unshaped(font))
{
    const QFontMetrics metrics(m_font);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
    for (const char16_t code :
         {u'\u2013', u'\u2014', u'\u2018', u'\u2019', u'\u201c', u'\u201d', u'\u2022', u'\u2026'})
        m_extras.emplace_back(QChar(code), Glyph());
}

const GlyphCache::Glyph& GlyphCache::made(Glyph& glyph, QChar c) const
{
    if (glyph.made)
        return glyph;
    glyph.made = true;
    if (!c.isPrint() && c != QChar::Space) {
        glyph.advance = -1; // not held: drawn by the painter
        return glyph;
    }
    if (m_scratch.isNull()) {
        const QFontMetrics metrics(m_font);
        m_scratch = QImage(std::max(metrics.maxWidth(), 2 * m_height) + 2 * Margin,
                           m_height + 2 * Margin, QImage::Format_ARGB32_Premultiplied);
    }
    render(glyph, c, m_scratch);
    return glyph;
}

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

const GlyphCache::Glyph* GlyphCache::glyph(QChar c) const
{
    const int code = c.unicode();
    if (code < First || code > Last) {
        for (auto& [extra, g] : m_extras)
            if (extra == c)
                return &made(g, c);
        return nullptr;
    }
    const Glyph& g = made(m_glyphs[std::size_t(code - First)], c);
    return g.advance < 0 ? nullptr : &g;
}

bool GlyphCache::covers(QStringView text) const
{
    for (const QChar c : text)
        if (!glyph(c))
            return false;
    return true;
}

int GlyphCache::width(QStringView text) const
{
    if (!covers(text))
        return QFontMetrics(m_font).horizontalAdvance(text.toString());
    int total = 0;
    for (const QChar c : text)
        total += glyph(c)->advance;
    return total;
}

void GlyphCache::print(QImage& target, int x, int y, QStringView text, QRgb color,
                       const QRect& clip) const
{
    const QRect area = clip.isEmpty() ? target.rect() : (clip & target.rect());
    if (target.depth() != 32 || !covers(text)) {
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
