/*
 * Implements the zoom helpers by keeping the zoom as a dynamic property on windows and on the
 * application, and each placed child's design rectangle as another property. zoomOf reads the zoom
 * by walking from window to owning window, and placeAt and replaceChildren multiply the stored
 * rectangles by it. designPixel maps back from window positions to design pixels. The two fitting
 * functions choose a zoom from the screen area.
 */
#include "ui/pixel/PixelScale.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

const char* const ZoomProperty = "gloamZoom";
const char* const DesignGeometryProperty = "gloamDesignGeometry";

// Missing, non-integer or below-1 values give 0, which every caller takes as "no zoom set here".
int validZoom(const QVariant& value)
{
    bool ok = false;
    const int zoom = value.toInt(&ok);
    return ok && zoom >= 1 ? zoom : 0;
}

} // namespace

int LargestFittingZoom(QSize frame, QSize available, QSize decoration)
{
    // With a zero width or height one side of the loop's test would never grow, so an empty frame
    // answers 1 at once.
    if (frame.isEmpty())
        return 1;
    // Example: frame 320x200 in 1280x800 with no decoration passes at 2, 3 and 4 (1280x800 fits
    // exactly) and stops at 5 (1600 wide), giving 4.
    int zoom = 1;
    while (frame.width() * (zoom + 1) + decoration.width() <= available.width() &&
           frame.height() * (zoom + 1) + decoration.height() <= available.height())
        ++zoom;
    return zoom;
}

int FirstStartZoom(QSize frame, QSize available, QSize decoration)
{
    const int fitting = LargestFittingZoom(frame, available, decoration);
    // Areas are taken in 64 bits so large screens cannot overflow, and decoration is left out of
    // the area test. Example: 320x200 in 1280x800 gives a quarter of 256000; zoom 2 covers exactly
    // 256000 and passes, zoom 3 covers 576000 and stops, so 2.
    const qint64 quarter = qint64(available.width()) * available.height() / 4;
    int zoom = 1;
    while (zoom < fitting &&
           qint64(frame.width()) * (zoom + 1) * frame.height() * (zoom + 1) <= quarter)
        ++zoom;
    return zoom;
}

int zoomOf(const QWidget* widget)
{
    // Each step jumps to the widget's window and then, through that window's parent, to the window
    // that owns it, so only windows are asked.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QWidget* window = at->window();
        if (const int zoom = validZoom(window->property(ZoomProperty)))
            return zoom;
        at = window;
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        if (const int zoom = validZoom(app->property(ZoomProperty)))
            return zoom;
    return 1;
}

void setZoomProperty(QWidget* window, int zoom)
{
    window->setProperty(ZoomProperty, std::max(zoom, 1));
}

void setApplicationZoom(int zoom)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(ZoomProperty, std::max(zoom, 1));
}

void placeAt(QWidget* child, const QRect& designRect)
{
    child->setProperty(DesignGeometryProperty, designRect);
    const int zoom = zoomOf(child);
    // Position and size both scale: design (10, 5, 20, 8) at zoom 3 becomes (30, 15, 60, 24).
    child->setGeometry(QRect(designRect.topLeft() * zoom, designRect.size() * zoom));
}

QRect designGeometry(const QWidget* child)
{
    const QVariant design = child->property(DesignGeometryProperty);
    return design.isValid() ? design.toRect() : child->geometry();
}

void replaceChildren(QWidget* window, int zoom, QPoint origin)
{
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Owned windows such as dialogs and menus lie outside this window's picture and are
        // skipped.
        if (child->isWindow())
            continue;
        const QVariant design = child->property(DesignGeometryProperty);
        if (!design.isValid())
            continue;
        const QRect r = design.toRect();
        // Only direct children are shifted by origin; deeper children sit relative to parents that
        // have already moved.
        const QPoint shift = child->parentWidget() == window ? origin : QPoint();
        const QSize size = r.size() * zoom;
        // Fixed-size children take their new size as their only size.
        if (child->minimumSize() == child->maximumSize())
            child->setFixedSize(size);
        child->setGeometry(QRect(r.topLeft() * zoom + shift, size));
    }
}

void drawPixels(QPainter& painter, const QRect& target, const QImage& picture)
{
    // The painter's smoothing setting is put back afterwards; with it off each design pixel is
    // drawn as a solid block.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QPoint designPixel(QPointF position, int zoom, QPoint origin)
{
    // Floor rather than truncation keeps positions left of or above origin negative: x = -0.5 at
    // zoom 3 gives -1, not 0.
    const int k = std::max(zoom, 1);
    return QPoint(int(std::floor((position.x() - origin.x()) / k)),
                  int(std::floor((position.y() - origin.y()) / k)));
}

} // namespace gloam
