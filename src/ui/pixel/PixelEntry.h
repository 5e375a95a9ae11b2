// A one-line text entry in the game's look: a dark box with a grey frame and
// light text in the dialogs' face, drawn at design size and shown enlarged by
// whole pixels like the rest of a pixel window.  It takes typed characters,
// Backspace, Delete, the arrows, Home, End, and a selection as a text field
// has one: Shift with the arrows, Home and End, Ctrl+A for all, Ctrl+C and
// Ctrl+X to copy or cut it, typing or Ctrl+V to replace it.  Enter reports
// the text, Escape is left to the window.
//
// Text is any printable Unicode but control characters: emoji, right-to-left
// text and combining marks are kept whole, and the caret, Backspace and
// Delete step over whole characters as the reader sees them (grapheme
// clusters).  A character the entry's face cannot draw is shown as a
// hollow box in its place, so nothing typed is ever invisible.  The text
// is drawn in the order it is stored, left to right.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace gloam {

class PixelEntry : public QWidget {
    Q_OBJECT

public:
    explicit PixelEntry(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Replaces the text, less any control characters, and puts the caret at
    // its end.  The text is taken whole however long it is.
    void setText(const QString& text);
    // How many code points typing and pasting may make the text: beyond it
    // they add nothing, and what is cut is cut between whole characters.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    int cursorPosition() const { return m_cursor; }
    // The selection's other end; the caret's own place when nothing is
    // selected.
    int anchorPosition() const { return m_anchor; }
    bool hasSelectedText() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    void selectAll();

    // The entry at design size, as it looks now.
    QImage designPicture() const;

signals:
    void textChanged(const QString& text);
    void returnPressed();
    void editingFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void insert(const QString& typed);
    // The caret to position; the selection's other end stays with select.
    void moveCursor(int position, bool select);
    bool removeSelection();
    void changeText(QString text, int cursor);
    // The grapheme cluster boundaries of the text around position.
    int previousBoundary(int position) const;
    int nextBoundary(int position) const;

    QString m_text;
    int m_cursor = 0;
    // The selection's other end; the caret's own place when nothing is
    // selected.
    int m_anchor = 0;
    int m_maxLength = 32;
};

} // namespace gloam
