// A clickable line of text: the "yes" and "no" answers and the dialogs' links.
#pragma once

#include "ui/pixel/PixelLabel.h"

#include <QColor>

namespace gloam {

// A transparent label drawn in the game's link style (white, underlined,
// centred, in the dialog face, drawn by whole pixels) with the hand cursor.  It reports a click
// when the left button pressed on it is released over it; other buttons do nothing.
class LinkLabel : public PixelLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isUnderlined() const;
    void setUnderlined(bool underlined);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color{255, 255, 255};
    bool m_pressedHere = false;
};

} // namespace gloam
