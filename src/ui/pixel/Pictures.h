// The game's pictures, read once from the embedded resources.
#pragma once

#include <QImage>
#include <QString>

namespace gloam {

// The main window's picture, 334 x 263: the size of the background picture
// that every screen is drawn on.
inline constexpr int ScreenWidth = 334;
inline constexpr int ScreenHeight = 263;

// The picture ":/images/<name>.png" as an RGB32 image (ARGB32 for pictures
// with transparency, like the cursor and program icons).  While a picture is
// missing from the resources a plain grey stand-in of the expected size is
// returned, so the game still runs.
QImage picture(const QString& name);

} // namespace gloam
