/*
 * Paints the raised panel straight into an image: the face fills the rectangle, then an outer and
 * an inner one-pixel ring give the bevel.
 */
#include "ui/pixel/RaisedPanel.h"

#include <QColor>
#include <QPainter>

namespace gloam::raisedPanel {

void draw(QImage& image, const QRect& rect)
{
    QPainter painter(&image);
    painter.fillRect(rect, QColor::fromRgb(Face));
    // Light edges are drawn first, so the shadow edges take the top-right and bottom-left corner
    // pixels.
    const auto ring = [&](const QRect& r, QRgb light, QRgb shadow) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor::fromRgb(light));
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), QColor::fromRgb(light));
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor::fromRgb(shadow));
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor::fromRgb(shadow));
    };
    ring(rect, OuterLight, OuterShadow);
    ring(rect.adjusted(1, 1, -1, -1), InnerLight, InnerShadow);
}

} // namespace gloam::raisedPanel
