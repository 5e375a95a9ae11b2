// The game's pictures as the program carries them: every pixel already in
// the form the painter draws, so showing a picture reads it in place and
// decodes nothing.  The table is made from assets/images/*.png when the
// program is built.
#pragma once

#include <cstdint>
#include <span>

namespace gloam {

struct StoredPicture {
    const char* name; // the file name without ".png"
    int width;
    int height;
    int format; // a QImage::Format: RGB32, or ARGB32_Premultiplied with transparency
    const std::uint32_t* pixels; // height rows of width pixels, no padding
};

// Every stored picture, in file-name order.
std::span<const StoredPicture> storedPictures();

} // namespace gloam
