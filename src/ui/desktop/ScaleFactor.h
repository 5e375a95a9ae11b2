// One whole-number scale factor for every window, whatever the desktop or the
// environment asks, so the pixel art is never stretched by a fraction.
#pragma once

#include <QByteArray>

namespace gloam {

// A scale factor setting as QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS
// write it ("1.5", "1.5;2", "HDMI-1=1.25;DP-1=3") with every number rounded
// to the nearest whole number, at least 1; names and separators stay.
QByteArray WholeScaleFactors(const QByteArray& setting);

// Rounds the factors the environment asks for and has the desktop's own
// factor rounded to the nearest whole number.  Call before the application
// object is made.
void UseWholeScaleFactors();

} // namespace gloam
