/*
 * DrawMapPanel builds the panel picture in two steps. It copies an 80 x 80 slice of the "map"
 * picture at the sourceX that DescribeMapPanel picks, then draws each MapBox over it as a frame or
 * a filled block. MapPanel keeps the result in m_image, which changes only through drawMapPanel,
 * and paintEvent hands it to drawPixels.
 */
#include "ui/screen/MapPanel.h"

#include "core/Presentation.h"
#include "ui/pixel/Pictures.h"
#include "ui/pixel/PixelScale.h"

#include <QPainter>

namespace gloam {

namespace {

QColor color(Rgb rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

// A box whose corners are both part of it: a one-pixel frame, or filled.
void drawBox(QPainter& painter, const MapBox& box, bool highContrast)
{
    // Normalizing keeps a box with x2 < x1 or y2 < y1 valid, and a QRect built from two points
    // includes both, so (3,3)-(5,5) covers 3 x 3 pixels.
    const QRect area = QRect(QPoint(box.x1, box.y1), QPoint(box.x2, box.y2)).normalized();
    const QColor c = color(box.color);
    if (box.style == MapBox::Style::Filled) {
        painter.fillRect(area, c);
        // The dot sits on area.center(); for that 3 x 3 box this is (4,4).
        if (highContrast)
            painter.fillRect(QRect(area.center(), QSize(1, 1)), Qt::white);
        return;
    }
    // right() and bottom() are the inclusive edges, so these four strips put the frame on the
    // corner pixels themselves.
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), c);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), c);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), c);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), c);
}

} // namespace

void DrawMapPanel(QImage& panel, const GameState& state, bool highContrast)
{
    static const QImage halves = picture(QStringLiteral("map"));
    const MapPanelPicture picture = DescribeMapPanel(state);
    QPainter painter(&panel);
    // Source mode makes the copied pixels replace the panel's old content instead of blending with
    // it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), halves,
                      QRect(picture.sourceX, 0, MapPanel::Size, MapPanel::Size));
    for (const MapBox& box : picture.boxes)
        drawBox(painter, box, highContrast);
}

MapPanel::MapPanel(QWidget* parent) : QWidget(parent), m_image(Size, Size, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("Map"));
    setFixedSize(Size, Size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Starts black, so a paint before the first draw has a defined picture, as WA_OpaquePaintEvent
    // requires.
    m_image.fill(Qt::black);
}

void MapPanel::drawMapPanel(const GameState& state)
{
    DrawMapPanel(m_image, state, m_highContrast);
    // m_image is already redrawn; update only schedules the repaint that shows it.
    update();
}

void MapPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPixels(painter, rect(), m_image);
}

} // namespace gloam
