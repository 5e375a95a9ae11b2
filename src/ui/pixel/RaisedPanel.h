// The game's dark panel raised by a two-pixel bevel: the options menu and the
// pause card are drawn on it, so both read as part of the same window.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

namespace gloam::raisedPanel {

inline constexpr QRgb Face = qRgb(44, 44, 44);
inline constexpr QRgb OuterLight = qRgb(128, 128, 128);
inline constexpr QRgb OuterShadow = qRgb(0, 0, 0);
inline constexpr QRgb InnerLight = qRgb(80, 80, 80);
inline constexpr QRgb InnerShadow = qRgb(24, 24, 24);

// Fills rect of image with the face and draws the bevel inside its edge,
// pixel for pixel (no smoothing, whatever the image's device pixel ratio).
void draw(QImage& image, const QRect& rect);

} // namespace gloam::raisedPanel
