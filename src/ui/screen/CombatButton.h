// One of the three picture buttons of a fight: fight, magic or potion.
#pragma once

#include <QImage>
#include <QWidget>

namespace gloam {

// A 60 x 25 button (times the window's zoom) that shows one face of the
// button strip, looks pressed while a mouse button is held over it and
// reports a click when that button is released over it.  Any mouse button works; there is no hover
// effect and no keyboard handling.  The control keeps its face in an image of its own and repaints
// the screen from it.
class CombatButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Button READ button WRITE setButton NOTIFY buttonChanged)

public:
    static constexpr int FaceWidth = 60;
    static constexpr int FaceHeight = 25;

    explicit CombatButton(QWidget* parent = nullptr);

    // 0 fight, 1 magic, 2 potion.  A value outside the strip is kept but shows
    // a plain black face.
    int button() const { return m_button; }
    void setButton(int button);

    // The 180 x 50 strip of faces: face f at x 60 f, raised in the top row and
    // pressed in the bottom one.  The game's button picture unless replaced.
    void setFaceStrip(const QImage& strip);

    bool isPressed() const { return m_pressed; }
    // What the control shows right now.
    const QImage& image() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void buttonChanged(int button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void trackPointer(Qt::MouseButtons held, QPointF position);
    void setPressed(bool pressed);
    void paintFace();

    int m_button = 0;
    bool m_pressed = false;
    QImage m_strip;
    QImage m_image;
};

} // namespace gloam
