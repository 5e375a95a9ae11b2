#include "ui/pixel/LinkLabel.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/HandCursor.h"

#include <QMouseEvent>

namespace gloam {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : PixelLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setCursor(handCursor());
    QFont font = dialogFont();
    font.setUnderline(true);
    setFont(font);
    setColor(m_color);
}

void LinkLabel::setColor(const QColor& color)
{
    m_color = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

bool LinkLabel::isUnderlined() const
{
    return font().underline();
}

void LinkLabel::setUnderlined(bool underlined)
{
    QFont font = this->font();
    font.setUnderline(underlined);
    setFont(font);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // A link answers the left button only; other buttons are swallowed, so a
    // right click on "no" never ends the game.
    if (event->button() == Qt::LeftButton)
        m_pressedHere = true;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the press must have started here and the release must
    // land here.  Leaving first cancels.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool click = m_pressedHere && rect().contains(event->position().toPoint());
    m_pressedHere = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace gloam
