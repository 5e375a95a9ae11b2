// The pixel fonts of the pictures, drawn by hand so that no installed font
// ever changes what is rendered.
#pragma once

#include <string>
#include <vector>

namespace art {

enum class Face {
    Small,    // 9 rows (7 above the baseline, 2 descending), for labels and button words
    Engraved, // 9 rows of serif capitals, for the name cut into the background
    Title,    // 15 rows of serif letters (only those of the game's name), for title art
};

// A one-bit picture of a line of text.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bits;

    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && bits[std::size_t(y * width + x)];
    }
};

// `text` set in `face`, with `spacing` empty columns between letters.
// Letters the face lacks are left out.
Bitmap typeset(Face face, const std::string& text, int spacing = 1);

} // namespace art
