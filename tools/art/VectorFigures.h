// The three figures of the program icon as shapes, so that the larger icons
// are drawn at their own resolution instead of blown up from pixels.
#pragma once

#include "ArtKit.h"

namespace art {

// Paints the adventurer, the skeleton and the ring over `image`, laid out on a
// 32-unit square that is mapped onto the square (x0, y0, side, side).
void paintIconFigures(QImage& image, double x0, double y0, double side);

} // namespace art
