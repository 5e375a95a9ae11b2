#include "ui/screen/CombatButton.h"

#include "ui/pixel/Pictures.h"
#include "ui/pixel/PixelScale.h"

#include <QMouseEvent>
#include <QPainter>

namespace gloam {

CombatButton::CombatButton(QWidget* parent)
    : QWidget(parent), m_strip(picture(QStringLiteral("buttons"))),
      m_image(FaceWidth, FaceHeight, QImage::Format_RGB32)
{
    // The container cannot give the button any other size.
    setFixedSize(FaceWidth, FaceHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    paintFace();
}

void CombatButton::setButton(int button)
{
    if (button == m_button)
        return;
    m_button = button;
    paintFace();
    emit buttonChanged(m_button);
}

void CombatButton::setFaceStrip(const QImage& strip)
{
    m_strip = strip;
    paintFace();
}

QSize CombatButton::sizeHint() const
{
    return QSize(FaceWidth, FaceHeight) * zoomOf(this);
}

QSize CombatButton::minimumSizeHint() const
{
    return sizeHint();
}

void CombatButton::mousePressEvent(QMouseEvent* event)
{
    // A press shows the button pressed at once, exactly as a move would.
    trackPointer(event->buttons() | event->button(), event->position());
    event->accept();
}

void CombatButton::mouseMoveEvent(QMouseEvent* event)
{
    // While the button that went down here is held, Qt keeps delivering the
    // moves to us even outside, so the face can spring back and press again.
    trackPointer(event->buttons(), event->position());
    event->accept();
}

void CombatButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Whoever handles the click sees the button still pressed; it may hide
    // the button, which must still come back raised next time it is shown.
    if (m_pressed)
        emit clicked();
    setPressed(false);
    event->accept();
}

void CombatButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    drawPixels(painter, rect(), m_image);
}

void CombatButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize face = sizeHint();
    if (size() != face)
        resize(face);
}

void CombatButton::hideEvent(QHideEvent* event)
{
    // A hidden button loses the mouse, so the release may never reach it:
    // let it go now, or it would come back showing pressed.  This also covers
    // the button hidden by its own click.
    setPressed(false);
    QWidget::hideEvent(event);
}

void CombatButton::trackPointer(Qt::MouseButtons held, QPointF position)
{
    if (held == Qt::NoButton)
        return;
    // The left column and the top row of the face count as outside.
    const QPoint at = designPixel(position, zoomOf(this));
    const int x = at.x();
    const int y = at.y();
    setPressed(x > 0 && x < FaceWidth && y > 0 && y < FaceHeight);
}

void CombatButton::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    paintFace();
}

void CombatButton::paintFace()
{
    // Face f sits at x 60 f of the strip, raised in the top row and pressed in
    // the bottom one.  A face number off the strip copies nothing.
    m_image.fill(Qt::black);
    if (m_button >= 0 && m_button <= 2) {
        const QRect source(FaceWidth * m_button, m_pressed ? FaceHeight : 0, FaceWidth, FaceHeight);
        QPainter painter(&m_image);
        painter.drawImage(QPoint(0, 0), m_strip, source);
    }
    update();
}

} // namespace gloam
