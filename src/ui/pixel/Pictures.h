// The game's pictures, read once from the embedded resources.
#pragma once

#include <QImage>
#include <QString>

namespace gloam {

// The main window's picture, 334 x 263: the size of the background picture
// that every screen is drawn on.
inline constexpr int ScreenWidth = 334;
inline constexpr int ScreenHeight = 263;

// The picture made from assets/images/<name>.png as an RGB32 image
// (premultiplied ARGB32 for pictures with transparency, like the cursor and
// program icons), read in place from the program's stored pixels.  While a
// picture is missing a plain grey stand-in of the expected size is returned,
// so the game still runs.
QImage picture(const QString& name);
// Whether the program carries the picture name.
bool hasPicture(const QString& name);

} // namespace gloam
