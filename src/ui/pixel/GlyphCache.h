// The game's text, stamped from glyphs rendered once, each the first time
// it is printed or measured (the title needs a few dozen of the two hundred).  The window's face is
// drawn without antialiasing, with whole-pixel advances, no kerning and no
// ligatures (plain text output, as the layout was drawn for), so a line of
// text is exactly its glyphs side by side: each glyph is rendered
// once into a list of pixels and every later line only sets those pixels.
// This keeps a full repaint of the window cheap, since it prints a dozen
// lines every time.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace gloam {

struct BakedFace;

class GlyphCache {
public:
    // The glyphs of font, made on first use and shared by every caller that
    // asks for the same face.  While the game's faces wait for the first
    // frame (see installGameFontsAfterFirstFrame()), those baked into the
    // program where they hold.
    static const GlyphCache& forFont(const QFont& font);

    explicit GlyphCache(const QFont& font);
    // The glyphs of baked, which was made from font.
    GlyphCache(const QFont& font, const BakedFace& baked);

    // Whether every baked glyph printed or measured so far, and the baked
    // faces' metrics, are those the faces give now that they are loaded.
    static bool bakedGlyphsMatch();

    // font as the game prints it: every character its own glyph, no
    // ligatures and no kerning.
    static QFont unshaped(QFont font);

    const QFont& font() const { return m_font; }
    int ascent() const { return m_ascent; }
    int height() const { return m_height; }
    int lineSpacing() const { return m_lineSpacing; }
    // Pixels from the baseline down to the underline.
    int underlinePos() const { return m_underlinePos; }

    // Every character a cache holds glyphs for (Latin-1 and the game's
    // punctuation), unless the face lacks it.
    static std::vector<QChar> heldCharacters();

    // The pen's advance after c and the pixels of its glyph, offsets from
    // the pen at the line's top; a negative advance for a character the
    // cache does not hold.
    int advance(QChar c) const;
    std::span<const QPoint> pixels(QChar c) const;

    // The width of text as the face lays it out, in pixels.
    int width(QStringView text) const;

    // Prints text with the top-left of its first character cell at (x, y),
    // setting only the glyphs' pixels to color, none outside clip (the whole
    // image when clip is empty).  Characters the cache does not hold are
    // drawn by the painter instead.
    void print(QImage& target, int x, int y, QStringView text, QRgb color,
               const QRect& clip = QRect()) const;

private:
    struct Glyph {
        bool made = false;
        mutable bool used = false; // printed or measured
        int advance = 0;
        std::vector<QPoint> pixels; // offsets from the pen at the line's top
        QRect bounds;               // around all of them
    };
    static constexpr int First = 0x20;
    static constexpr int Last = 0xff;

    void render(Glyph& glyph, QChar c, QImage& scratch) const;
    // glyph, rendered now unless it was before.
    const Glyph& made(Glyph& glyph, QChar c) const;

    const Glyph* glyph(QChar c) const;
    Glyph* slot(QChar c) const;
    void addExtras();
    bool covers(QStringView text) const;
    bool matches(const GlyphCache& live) const;

    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    int m_lineSpacing = 0;
    int m_underlinePos = 0;
    // Filled in as characters are first used; the cache stays logically
    // const.
    mutable std::array<Glyph, Last - First + 1> m_glyphs;
    // Punctuation beyond Latin-1 that the game's texts use.
    mutable std::vector<std::pair<QChar, Glyph>> m_extras;
    mutable QImage m_scratch;
};

} // namespace gloam
