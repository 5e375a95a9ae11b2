// The window and colour routines of the utility module, on Qt.
#pragma once

#include "util/MiscUtilities.h"

#include <QGuiApplication>
#include <QPalette>

#include <cstdint>

class QPainter;
class QWidget;

namespace gloam {

// Keeps window above every window that is not kept on top itself, or lets
// it go back among the others.  Its position, size and visibility stay.
void SetAlwaysOnTop(QWidget* window, bool onTop);

// Moves the window so its frame stands in the middle of its screen's free
// area (before the first showing, when no frame is known yet, its client area).
void CentreOnScreen(QWidget* window);

// Lets the user drag window by its client area, as if by its title bar:
// called while the left button is held, it hands the move to the window
// system.  Does nothing for a maximized or minimized window.  Returns
// whether the window system took the move (some platforms cannot).
bool StartWindowDrag(QWidget* window);

// A colour as the game's colour numbers write it: 0x00BBGGRR.  A negative
// number is a system colour reference, 0x80000000 + the index of a system
// colour (5 window, 8 window text, 13 selection, 15 button face, 16 button
// shadow, 18 button text, 20 button highlight, ...), and gives that
// colour's current value from the palette; an index with no colour gives 0
// (black).  Any other number is returned unchanged.
std::int32_t ResolveSystemColor(std::int32_t color,
                                const QPalette& palette = QGuiApplication::palette());

// Edge kinds for DrawBevel, combined: the outer and the inner ring, each
// raised or sunken.
namespace Bevel {
inline constexpr std::int32_t RaisedOuter = 1;
inline constexpr std::int32_t SunkenOuter = 2;
inline constexpr std::int32_t RaisedInner = 4;
inline constexpr std::int32_t SunkenInner = 8;
inline constexpr std::int32_t Raised = RaisedOuter | RaisedInner;
inline constexpr std::int32_t Sunken = SunkenOuter | SunkenInner;
inline constexpr std::int32_t Etched = SunkenOuter | RaisedInner;
inline constexpr std::int32_t Bump = RaisedOuter | SunkenInner;
} // namespace Bevel

// Draws a three-dimensional border just inside rect (right and bottom just
// outside, corners in any order) in the palette's light and shadow colours,
// and with fill also paints the inside in the button colour.  A negative
// edge asks for the soft look, which is drawn like the plain one.
void DrawBevel(QPainter& painter, Rect rect, std::int32_t edge, bool fill,
               const QPalette& palette = QGuiApplication::palette());

} // namespace gloam
