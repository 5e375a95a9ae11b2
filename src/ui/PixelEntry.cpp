/*
 * A one-line text entry drawn with the game's glyphs and then enlarged by the widget's zoom. Every
 * edit goes through changeText(), which keeps the caret inside the text, repaints, and emits
 * textChanged only when the text really changed. insert() keeps only printable characters and cuts
 * them to the room left under m_maxLength. designPicture() draws the frame, the text and the caret
 * at unzoomed size, and paintEvent() scales that picture up.
 */
#include "ui/PixelEntry.h"

#include "ui/GameFont.h"
#include "ui/GlyphCache.h"
#include "ui/PixelScale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace gloam {

namespace {

const QRgb Frame = qRgb(128, 128, 128);
const QRgb FocusFrame = qRgb(192, 192, 192);
const QRgb Inside = qRgb(16, 16, 16);
const QRgb Ink = qRgb(224, 224, 224);
// Pixels between the frame and the text.
constexpr int Padding = 3;

// Only what the game's glyphs can print, on one line.
QString printable(const QString& typed)
{
    QString out;
    for (const QChar c : typed)
        if (c.isPrint() && c.unicode() >= 0x20)
            out += c;
    return out;
}

} // namespace

// With the input method off, typing arrives only as the text of key events.
PixelEntry::PixelEntry(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(dialogFont());
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// For example, with a maximum of 5, "ab\ncdefg" becomes "abcdefg", then "abcde", and the caret
// goes after the 'e'.
void PixelEntry::setText(const QString& text)
{
    QString line = printable(text).left(m_maxLength);
    const int cursor = int(line.size());
    changeText(std::move(line), cursor);
}

void PixelEntry::setMaxLength(int length)
{
    // The length is at least 1. When it shrinks, the text is cut and the caret pulled back to the
    // new end.
    m_maxLength = std::max(length, 1);
    if (m_text.size() > m_maxLength)
        changeText(m_text.left(m_maxLength), std::min(m_cursor, m_maxLength));
}

void PixelEntry::changeText(QString text, int cursor)
{
    const bool changed = text != m_text;
    m_text = std::move(text);
    m_cursor = std::clamp(cursor, 0, int(m_text.size()));
    update();
    if (changed)
        emit textChanged(m_text);
}

void PixelEntry::insert(const QString& typed)
{
    // Only as much as still fits is kept. With a maximum of 8, 6 characters present and "xyz"
    // typed, only "xy" goes in. When the entry is full the result is empty and nothing changes.
    const QString clean = printable(typed).left(m_maxLength - m_text.size());
    if (clean.isEmpty())
        return;
    QString text = m_text;
    text.insert(m_cursor, clean);
    changeText(std::move(text), m_cursor + int(clean.size()));
}

QImage PixelEntry::designPicture() const
{
    const int zoom = zoomOf(this);
    // At least 3 x 3 pixels, so the 1-pixel frame keeps at least one pixel of inside.
    const QSize size(std::max(width() / zoom, 3), std::max(height() / zoom, 3));
    QImage image(size, QImage::Format_RGB32);
    image.fill(hasFocus() ? FocusFrame : Frame);
    const QRect inner = image.rect().adjusted(1, 1, -1, -1);
    {
        QPainter painter(&image);
        painter.fillRect(inner, QColor(Inside));
    }
    const GlyphCache& glyphs = GlyphCache::forFont(font());
    // The text box is Padding pixels from the frame on each side: the frame's one pixel plus
    // Padding - 1.
    const QRect box = inner.adjusted(Padding - 1, 0, -(Padding - 1), 0);
    // The text slides left when the caret would pass the box's right edge.
    const int caretX = glyphs.width(QStringView(m_text).left(m_cursor));
    // For example, with a box 40 wide and the caret at 45, the shift is 6. The caret is then drawn
    // at box.left() + 39, the box's last column.
    const int shift = std::max(0, caretX + 1 - box.width());
    const int top = inner.top() + (inner.height() - glyphs.height()) / 2;
    glyphs.print(image, box.left() - shift, top, m_text, Ink, box);
    // The caret is a one-pixel column, clipped so it never paints over the frame.
    if (hasFocus()) {
        const int x = box.left() + caretX - shift;
        for (int y = std::max(top, inner.top());
             y < std::min(top + glyphs.height(), inner.bottom()); ++y)
            image.setPixel(x, y, Ink);
    }
    return image;
}

void PixelEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage picture = designPicture();
    drawPixels(painter, QRect(QPoint(0, 0), picture.size() * zoomOf(this)), picture);
}

void PixelEntry::keyPressEvent(QKeyEvent* event)
{
    // Paste is checked first so Ctrl+V does not reach the typing path. Only the clipboard's first
    // line goes in, with spaces trimmed from both ends.
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted =
            QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
        insert(pasted.trimmed());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Held down from before, it enters nothing.
        if (!event->isAutoRepeat())
            emit returnPressed();
        return;
    // Removes the character before the caret. Delete below removes the one after it.
    case Qt::Key_Backspace:
        if (m_cursor > 0) {
            QString text = m_text;
            text.remove(m_cursor - 1, 1);
            changeText(std::move(text), m_cursor - 1);
        }
        return;
    case Qt::Key_Delete:
        if (m_cursor < m_text.size()) {
            QString text = m_text;
            text.remove(m_cursor, 1);
            changeText(std::move(text), m_cursor);
        }
        return;
    // Moving the caret changes no text, so these keys repaint but emit nothing.
    case Qt::Key_Left:
        m_cursor = std::max(m_cursor - 1, 0);
        update();
        return;
    case Qt::Key_Right:
        m_cursor = std::min(m_cursor + 1, int(m_text.size()));
        update();
        return;
    case Qt::Key_Home:
        m_cursor = 0;
        update();
        return;
    case Qt::Key_End:
        m_cursor = int(m_text.size());
        update();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Text typed with Ctrl or Alt held is not inserted, so those shortcuts go on to the window.
    if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !printable(typed).isEmpty()) {
        insert(typed);
        return;
    }
    // Escape, Tab and the like belong to the window.
    QWidget::keyPressEvent(event);
}

void PixelEntry::mousePressEvent(QMouseEvent* event)
{
    // A click only takes the focus and does not move the caret.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void PixelEntry::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void PixelEntry::focusOutEvent(QFocusEvent* event)
{
    update();
    // Emitted whenever the focus leaves, whether or not the text changed.
    emit editingFinished();
    QWidget::focusOutEvent(event);
}

} // namespace gloam
