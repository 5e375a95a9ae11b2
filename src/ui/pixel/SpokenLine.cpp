#include "ui/pixel/SpokenLine.h"

namespace gloam {

SpokenLine::SpokenLine(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void SpokenLine::paintEvent(QPaintEvent*)
{
    // Nothing: the picture under it shows what it says.
}

} // namespace gloam
