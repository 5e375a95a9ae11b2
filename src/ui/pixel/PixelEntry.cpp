/*
 * Implements the one-line pixel text entry. Key presses become edits of m_text, which all pass
 * through changeText, or moves of the caret and selection through moveCursor and selectAll.
 * m_text, the caret m_cursor and the selection's other end m_anchor are indexes in UTF-16 units,
 * kept on grapheme cluster boundaries by previousBoundary and nextBoundary. Every change calls
 * update; paintEvent then draws designPicture, which splits the text into Piece records with
 * layOut, slides the text so the caret stays in view, and enlarges the picture by the widget's
 * zoom. Typed and pasted text is filtered by printable and cut to m_maxLength code points by
 * wholeCharactersWithin.
 */
#include "ui/pixel/PixelEntry.h"

#include "ui/pixel/AccessibleEntry.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/PixelScale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>
#include <vector>

namespace gloam {

namespace {

// Frame and FocusFrame colour the one-pixel border, the lighter one while the entry has focus;
// Inside fills the box, and Ink is used for the text, the caret and the hollow boxes.
const QRgb Frame = qRgb(128, 128, 128);
const QRgb FocusFrame = qRgb(192, 192, 192);
const QRgb Inside = qRgb(16, 16, 16);
const QRgb Ink = qRgb(224, 224, 224);
// Behind selected text: the score tables' highlight bar.
const QRgb Selection = qRgb(0, 0, 128);
// Pixels between the frame and the text.
constexpr int Padding = 3;

// Everything but control characters (and the line and paragraph breaks
// and lone surrogates, which are no more printable), code point by code
// point, so a surrogate pair is kept or dropped whole.
QString printable(const QString& typed)
{
    QString out;
    out.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        char32_t code = typed.at(i).unicode();
        qsizetype units = 1;
        // A high surrogate followed by a low one is read as one code point and kept or dropped as
        // two units; a lone surrogate stays one unit and is dropped below as Other_Surrogate.
        if (QChar::isHighSurrogate(code) && i + 1 < typed.size() &&
            typed.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(typed.at(i), typed.at(i + 1));
            units = 2;
        }
        const QChar::Category category = QChar::category(code);
        const bool kept = category != QChar::Other_Control && category != QChar::Other_Surrogate &&
                          category != QChar::Separator_Line &&
                          category != QChar::Separator_Paragraph && !QChar::isNonCharacter(code);
        if (kept)
            out += typed.mid(i, units);
        // Skips the low half of a pair, so that the loop's ++i lands on the next code point.
        i += units - 1;
    }
    return out;
}

qsizetype codePoints(QStringView text)
{
    // Counts code points, not UTF-16 units: a surrogate pair counts once, which is how m_maxLength
    // is measured.
    return text.toUcs4().size();
}

// The longest start of text with at most limit code points, cut between
// grapheme clusters.
QString wholeCharactersWithin(const QString& text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Boundaries come in rising order, so the first one past the limit ends the search. Example:
    // "a" followed by e and a combining acute (three code points) with limit 2: the boundary after
    // "a" gives 1 and is kept; the next gives 3 and stops the loop, so "a" is returned.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (codePoints(QStringView(text).left(next)) > limit)
            break;
        end = next;
    }
    return text.left(end);
}

// Joiners, direction marks and variation selectors are invisible and take
// no room of their own.
bool isInvisible(char32_t code)
{
    // Covers the Cf category (joiners, direction marks) and both variation selector blocks.
    return QChar::category(code) == QChar::Other_Format || (code >= 0xFE00 && code <= 0xFE0F) ||
           (code >= 0xE0100 && code <= 0xE01EF);
}

// A piece of the text as the entry draws it: one grapheme cluster, drawn
// from the face (as written, or composed: e and a combining diaeresis as
// ë), nothing for an invisible mark alone, else a box.
struct Piece {
    qsizetype start;
    qsizetype length;
    QString drawn; // what the face draws; empty for a box or nothing
    int width;
};

std::vector<Piece> layOut(const QString& text, const GlyphCache& glyphs)
{
    const QRawFont face = QRawFont::fromFont(glyphs.font());
    // True only when the cluster has at least one visible code point and the face supports every
    // visible one. A cluster of invisible marks alone gives false, and so does any cluster when
    // the face is invalid.
    const auto inFace = [&face](const QString& cluster) {
        bool visible = false;
        for (const char32_t code : cluster.toUcs4()) {
            if (isInvisible(code))
                continue;
            if (!face.isValid() || !face.supportsCharacter(code))
                return false;
            visible = true;
        }
        return visible;
    };
    // An undrawable cluster is as wide as a zero, but never under 4 pixels, so the hollow box
    // drawn in designPicture has room for both of its sides.
    const int boxWidth = std::max(glyphs.width(u"0"), 4);
    std::vector<Piece> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString cluster = text.mid(start, end - start);
        QString drawn;
        // The cluster as written is preferred, then its NFC form, so e plus a combining diaeresis
        // can be drawn as the face's single ë; if neither form is in the face, drawn stays empty.
        if (inFace(cluster))
            drawn = cluster;
        else if (const QString composed = cluster.normalized(QString::NormalizationForm_C);
                 inFace(composed))
            drawn = composed;
        bool invisible = true;
        for (const char32_t code : cluster.toUcs4())
            invisible = invisible && isInvisible(code);
        // An all-invisible cluster takes no room whatever drawn holds; otherwise an empty drawn
        // means a box of boxWidth.
        const int width = invisible ? 0 : drawn.isEmpty() ? boxWidth : glyphs.width(drawn);
        pieces.push_back({start, end - start, drawn, width});
        start = end;
    }
    return pieces;
}

} // namespace

PixelEntry::PixelEntry(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(dialogFont());
    setCursor(Qt::IBeamCursor);
    // With input methods off, text arrives only as the text of key events, which keyPressEvent
    // filters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    installEntryAccessibility();
}

void PixelEntry::setText(const QString& text)
{
    // Filtered but not cut to m_maxLength, so the text may end up longer than the limit; insert
    // then finds no room.
    QString line = printable(text);
    const int cursor = int(line.size());
    changeText(std::move(line), cursor);
}

void PixelEntry::setMaxLength(int length)
{
    // A zero or negative length is taken as 1.
    m_maxLength = std::max(length, 1);
}

void PixelEntry::changeText(QString text, int cursor)
{
    // changed is judged before the swap. The snapping and redraw below run even for the same text,
    // so any selection is cleared.
    const bool changed = text != m_text;
    const QString before = std::exchange(m_text, std::move(text));
    // The caret rests between whole characters only.
    m_cursor = std::clamp(cursor, 0, int(m_text.size()));
    // A cursor that falls inside a cluster moves forward to that cluster's end.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    finder.setPosition(m_cursor);
    if (!finder.isAtBoundary())
        m_cursor = nextBoundary(m_cursor);
    // Every call collapses the selection onto the caret.
    m_anchor = m_cursor;
    update();
    if (!changed)
        return;
    // Nothing is reported unless the text really differs: the accessibility helper gets the old
    // text, the new text and the caret first, then textChanged is emitted.
    tellEntryTextChanged(this, before, m_text, m_cursor);
    emit textChanged(m_text);
}

int PixelEntry::previousBoundary(int position) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    finder.setPosition(std::clamp(position, 0, int(m_text.size())));
    const qsizetype before = finder.toPreviousBoundary();
    // toPreviousBoundary gives -1 when there is nothing before the position; 0 is returned then,
    // and nextBoundary likewise returns the text's length.
    return before < 0 ? 0 : int(before);
}

int PixelEntry::nextBoundary(int position) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    finder.setPosition(std::clamp(position, 0, int(m_text.size())));
    const qsizetype after = finder.toNextBoundary();
    return after < 0 ? int(m_text.size()) : int(after);
}

QString PixelEntry::selectedText() const
{
    // The span from whichever end comes first; empty when anchor and caret match.
    return m_text.mid(std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor));
}

void PixelEntry::selectAll()
{
    m_anchor = 0;
    m_cursor = int(m_text.size());
    update();
    // Anchor at the start and caret at the end, so a following Shift+arrow moves the end.
    tellEntryCursorMoved(this, m_anchor, m_cursor);
}

void PixelEntry::moveCursor(int position, bool select)
{
    // The caret is only clamped here; callers pass boundaries, 0 or the text's length.
    m_cursor = std::clamp(position, 0, int(m_text.size()));
    if (!select)
        m_anchor = m_cursor;
    update();
    tellEntryCursorMoved(this, m_anchor, m_cursor);
}

bool PixelEntry::removeSelection()
{
    if (!hasSelectedText())
        return false;
    const int from = std::min(m_anchor, m_cursor);
    QString text = m_text;
    text.remove(from, std::abs(m_cursor - m_anchor));
    // The caret lands where the selection began.
    changeText(std::move(text), from);
    return true;
}

void PixelEntry::insert(const QString& typed)
{
    // What is typed or pasted takes the place of the selection.
    if (printable(typed).isEmpty())
        return;
    // The selection goes first, so its length frees room before the limit is measured.
    removeSelection();
    // room is negative when setText put in a longer text; it is taken as 0 and nothing is
    // inserted. Example: limit 32 with 30 code points held, pasting hello keeps he.
    const qsizetype room = m_maxLength - codePoints(m_text);
    const QString clean = wholeCharactersWithin(printable(typed), std::max<qsizetype>(room, 0));
    if (clean.isEmpty())
        return;
    QString text = m_text;
    text.insert(m_cursor, clean);
    // The caret ends after the inserted text; clean.size() counts UTF-16 units, as m_cursor does.
    changeText(std::move(text), m_cursor + int(clean.size()));
}

QImage PixelEntry::designPicture() const
{
    const int zoom = zoomOf(this);
    // Design size is the widget size over the zoom, at least 3 by 3, so the area inside the
    // one-pixel frame is never empty.
    const QSize size(std::max(width() / zoom, 3), std::max(height() / zoom, 3));
    QImage image(size, QImage::Format_RGB32);
    // The whole image takes the frame colour and the inner rectangle is painted over it, leaving a
    // one-pixel border.
    image.fill(hasFocus() ? FocusFrame : Frame);
    const QRect inner = image.rect().adjusted(1, 1, -1, -1);
    {
        QPainter painter(&image);
        painter.fillRect(inner, QColor(Inside));
    }
    const GlyphCache& glyphs = GlyphCache::forFont(font());
    // Glyphs, boxes and selection bars are clipped to box: the inner area narrowed by Padding-1 on
    // each side.
    const QRect box = inner.adjusted(Padding - 1, 0, -(Padding - 1), 0);
    const std::vector<Piece> pieces = layOut(m_text, glyphs);
    int caretX = 0;
    // caretX sums the widths of the pieces that start before the caret; invisible pieces add 0.
    for (const Piece& piece : pieces)
        caretX += piece.start < m_cursor ? piece.width : 0;
    const int selectionFrom = std::min(m_anchor, m_cursor);
    const int selectionTo = std::max(m_anchor, m_cursor);
    // The text slides left when the caret would pass the box's right edge.
    const int shift = std::max(0, caretX + 1 - box.width());
    // Centres the glyph height in the inner area.
    const int top = inner.top() + (inner.height() - glyphs.height()) / 2;
    int x = box.left() - shift;
    for (const Piece& piece : pieces) {
        // A piece counts as selected when its start lies inside the selection; zero-width pieces
        // get no bar.
        if (piece.start >= selectionFrom && piece.start < selectionTo && piece.width > 0) {
            QPainter painter(&image);
            painter.setClipRect(box);
            painter.fillRect(QRect(x, inner.top(), piece.width, inner.height()), QColor(Selection));
        }
        if (!piece.drawn.isEmpty()) {
            glyphs.print(image, x, top, piece.drawn, Ink, box);
        } else if (piece.width > 0) {
            // A hollow box from the baseline up to the height of a capital.
            const QRect mark = QRect(x + 1, top + 1, piece.width - 2, glyphs.ascent() - 1) & box;
            // The mark runs from x+1 to x+width-2 across, and from one pixel below top down to
            // top+ascent-1, clipped to box; only its edge pixels are set. At the least width, 4,
            // it is two columns wide, both of them edges.
            for (int px = mark.left(); px <= mark.right(); ++px)
                for (int py = mark.top(); py <= mark.bottom(); ++py)
                    if (px == x + 1 || px == x + piece.width - 2 || py == top + 1 ||
                        py == top + glyphs.ascent() - 1)
                        image.setPixel(px, py, Ink);
        }
        // x advances by every piece's width, drawn or not, matching the sum in caretX.
        x += piece.width;
    }
    if (hasFocus()) {
        // The one-pixel caret is drawn only with focus, over the glyph height kept inside the
        // inner area.
        const int caret = box.left() + caretX - shift;
        for (int y = std::max(top, inner.top());
             y < std::min(top + glyphs.height(), inner.bottom()); ++y)
            image.setPixel(caret, y, Ink);
    }
    return image;
}

void PixelEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage picture = designPicture();
    // Draws the design picture into a rectangle zoom times its size at the widget's corner.
    drawPixels(painter, QRect(QPoint(0, 0), picture.size() * zoomOf(this)), picture);
}

void PixelEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Only the clipboard's first line is taken, trimmed of surrounding whitespace; insert then
        // drops control characters and cuts it to the room left.
        const QString pasted =
            QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
        insert(pasted.trimmed());
        return;
    }
    // These sequences are matched before the switch and the typed-text check, so their Ctrl
    // letters never arrive as input.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // Copy and cut take the selection; with none, copy is the window's.
    if ((event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) &&
        hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText());
        // Cut is matched again to tell it from copy; only cut removes the selection.
        if (event->matches(QKeySequence::Cut))
            removeSelection();
        return;
    }
    // With Shift, every caret move below changes the selection instead of clearing it.
    const bool select = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Held down from before, it enters nothing.
        if (!event->isAutoRepeat())
            emit returnPressed();
        return;
    case Qt::Key_Backspace:
        if (removeSelection())
            return;
        // With no selection, the whole cluster before the caret goes, so a letter with its marks
        // or a multi-unit emoji is removed in one press.
        if (m_cursor > 0) {
            const int from = previousBoundary(m_cursor);
            QString text = m_text;
            text.remove(from, m_cursor - from);
            changeText(std::move(text), from);
        }
        return;
    case Qt::Key_Delete:
        if (removeSelection())
            return;
        if (m_cursor < m_text.size()) {
            QString text = m_text;
            // Delete removes up to the next cluster boundary, and the caret stays put.
            text.remove(m_cursor, nextBoundary(m_cursor) - m_cursor);
            changeText(std::move(text), m_cursor);
        }
        return;
    // Shift keeps the selection's other end where it is; without it an
    // arrow first lets the selection go at its own side.
    case Qt::Key_Left:
        // Example: with a selection from 2 to 5 and the caret at 5, Left without Shift puts the
        // caret at 2 and ends the selection.
        moveCursor(hasSelectedText() && !select ? std::min(m_anchor, m_cursor)
                                                : previousBoundary(m_cursor),
                   select);
        return;
    case Qt::Key_Right:
        moveCursor(hasSelectedText() && !select ? std::max(m_anchor, m_cursor)
                                                : nextBoundary(m_cursor),
                   select);
        return;
    case Qt::Key_Home:
        moveCursor(0, select);
        return;
    case Qt::Key_End:
        moveCursor(int(m_text.size()), select);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Ctrl and Alt keep shortcuts out of the text, and the printable check turns away keys whose
    // text is a control character, such as Tab or Escape.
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
    // A click only takes focus; the caret is not moved under the pointer.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void PixelEntry::focusInEvent(QFocusEvent* event)
{
    // Redrawn so the frame colour and the caret follow focus.
    update();
    QWidget::focusInEvent(event);
}

void PixelEntry::focusOutEvent(QFocusEvent* event)
{
    update();
    // Emitted on every loss of focus, whether the text changed or not.
    emit editingFinished();
    QWidget::focusOutEvent(event);
}

} // namespace gloam
