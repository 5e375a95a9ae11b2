// Whole-pixel scaling of the game's windows.  Every window is drawn as a
// picture at its design size (1x) and shown enlarged by a whole factor, the
// zoom: at zoom k each design pixel covers k x k pixels of the window, with
// no smoothing.  The desktop's own whole-number scale factor multiplies with
// it, since Qt enlarges the window's logical pixels once more.
//
// A window keeps its zoom as a property; its children and the windows it owns
// (dialogs, menus) take the zoom of the nearest window above them that has
// one, and the application's when none has.  A child placed with placeAt()
// keeps its design rectangle and is moved to k times it whenever the zoom
// changes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

namespace gloam {

// The largest whole factor (at least 1) at which a window whose design size
// is frame, with decoration pixels of window frame around it, fits inside
// available.
int LargestFittingZoom(QSize frame, QSize available, QSize decoration = QSize());

// The zoom of a first start: the largest factor whose window covers at most a
// quarter of the available area, and still fits it; at least 1.
int FirstStartZoom(QSize frame, QSize available, QSize decoration = QSize());

// The zoom a widget is drawn at (1 when nothing sets one).
int zoomOf(const QWidget* widget);
// Sets the zoom of window (a top-level widget) and of everything it owns.
void setZoomProperty(QWidget* window, int zoom);
// The zoom of windows that have no owner, such as the title screen.
void setApplicationZoom(int zoom);

// Puts child at its design rectangle (relative to its parent) enlarged by the
// zoom, and remembers the design rectangle for later changes of the zoom.
void placeAt(QWidget* child, const QRect& designRect);
// The design rectangle given to placeAt(), or the geometry of a child placed
// otherwise.
QRect designGeometry(const QWidget* child);
// Moves every child of window that was placed with placeAt() to its design
// rectangle times zoom, shifted by origin (where the enlarged picture starts
// inside the window).
void replaceChildren(QWidget* window, int zoom, QPoint origin = QPoint());

// Draws the design picture into target (zoom times its size) pixel for pixel:
// each pixel becomes a solid block, whatever the painter's device scale.
void drawPixels(QPainter& painter, const QRect& target, const QImage& picture);

// The design pixel under a position of the enlarged window: each k x k block
// maps to one pixel, whatever the sub-pixel part of position.
QPoint designPixel(QPointF position, int zoom, QPoint origin = QPoint());

} // namespace gloam
