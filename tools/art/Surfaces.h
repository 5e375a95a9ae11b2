// Colours and surfaces shared by the background and the panels that sit in it.
#pragma once

#include "ArtKit.h"

namespace art {

inline const Rgb kWellFace{76, 76, 82}; // the recessed wells (room view, map, messages)
inline const Rgb kMapFace{26, 26, 31};  // the treasure map's slate
inline const Rgb kSlotFace{30, 30, 34}; // the small icon slots
inline const Rgb kSurface{50, 50, 54};  // the window's face before streaks and shading

// The map well's blank surface at (x, y) of the 80 × 80 panel: plain grey,
// a little lighter at the top, no markings.
Rgb mapSurface(int x, int y);
// The treasure map's dark slate at (x, y), under both halves of the map panel.
Rgb mapSlate(int x, int y);

// A recess around the box (x, y, w, h): two rings outside the box, shadowed at
// the top and left and lit at the bottom and right.
void recess(QImage& image, int x, int y, int w, int h);

} // namespace art
