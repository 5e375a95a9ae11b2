// Glyphs made when the program was built, so the first window can be drawn
// before the font configuration starts (which takes longer than everything
// else in drawing it).  They hold only where the machine looks as it did
// where they were made (see FontFingerprint.h); GlyphCache takes them while
// the game's fonts wait for the first frame, and checks them against the
// faces themselves once those are loaded.
#pragma once

#include <cstdint>
#include <span>

namespace gloam {

struct BakedGlyph {
    char16_t code;
    std::int16_t advance;
    std::uint32_t first; // its pixels in BakedFace::pixels
    std::uint32_t count;
};

struct BakedFace {
    const char* font; // QFont::toString() of the face as GlyphCache prints it
    int ascent;
    int height;
    int lineSpacing;
    int underlinePos;
    std::span<const BakedGlyph> glyphs;
    std::span<const std::int8_t> pixels; // x, y pairs from the pen at the line's top
};

struct BakedFaces {
    const char* fingerprint;
    const char* gameFamily; // the main window's face, as picked there
    std::span<const BakedFace> faces;
};

// Made known by the baked table's own object, before main() runs.
void registerBakedFaces(const BakedFaces& faces);
// The faces registered, or null when the program carries none.
const BakedFaces* registeredBakedFaces();

} // namespace gloam
