// The base of the game's small windows (About, Instructions and those to
// come): a fixed black client area of a design size whose texts, links and
// pictures are drawn at design size with the game's glyphs and shown enlarged
// by whole pixels.  At zoom k, or on a desktop that doubles every window, the
// window is its design picture with each pixel repeated.  A window destroyed
// by another program is taken as closed, so the game goes on.
#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QSize>

namespace gloam {

class LinkLabel;
class PixelLabel;
class SpokenLine;
class SpokenNotice;

class PixelDialog : public QDialog {
    Q_OBJECT

public:
    // A window of designSize pixels at its owner's zoom (the application's
    // when it has no owner), captioned title, with no minimize or maximize
    // button.
    PixelDialog(QWidget* parent, QSize designSize, const QString& title);

    QSize designSize() const { return m_designSize; }
    int zoom() const;
    // Grows the window and everything on it to zoom times the design size.
    void setZoom(int zoom);

protected:
    // A line or block of text at rect (design pixels) in color.
    PixelLabel* addText(const char* name, const QRect& rect, const QString& text,
                        const QColor& color, Qt::Alignment alignment, bool wrap = false);
    // A picture with its top-left corner at rect's and rect's size.
    PixelLabel* addPicture(const char* name, const QRect& rect, const QImage& image);
    // A clickable line of text at rect with the hand cursor.
    LinkLabel* addLink(const char* name, const QRect& rect, const QString& text,
                       const QColor& color, bool underlined, Qt::Alignment alignment);

    // A line only a screen reader finds (see SpokenLine) at rect: what the
    // picture there shows, or the keys its links answer to.
    SpokenLine* addSpokenLine(const QRect& rect, const QString& text);
    // Tells a screen reader text at once (a status line that changed under
    // the player's key), while the window is on show: what a window says as
    // it opens is read with it.  The main window's notice says it when the
    // window has one behind it (a SpokenNotice among its own children).
    void announce(const QString& text);

    void showEvent(QShowEvent* event) override;
    // Enter closes the window as its "close" link does; Escape too, as in
    // every dialog.
    // Enter, Escape and Space held down from before are let go by.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize m_designSize;
    SpokenNotice* m_notice = nullptr;
};

} // namespace gloam
