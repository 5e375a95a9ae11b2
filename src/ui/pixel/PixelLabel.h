// Labels drawn the way the main window draws its text: at design size with
// the game's glyphs (no antialiasing, whole-pixel advances), then shown
// enlarged by whole pixels, so a label at zoom 2 or on a doubled desktop is
// its design picture with every pixel doubled.
#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>

namespace gloam {

// Prints text into box of image in font and color: one line per line break,
// or wrapped at word boundaries to the box's width when wrap is set; placed
// in the box by alignment (left, right or centred; top, bottom or centred).
// An underlined font gets a one-pixel line under each line's text.  Lines
// past the box's bottom and pixels outside it are not drawn.
void DrawLabelText(QImage& image, const QRect& box, const QString& text, const QFont& font,
                   QRgb color, Qt::Alignment alignment, bool wrap);

// A plain-text or picture label of a pixel window.  Its text colour is the
// palette's WindowText; its font, alignment and word wrap are the label's.
// Nothing is drawn behind the text: the window shows through.
class PixelLabel : public QLabel {
    Q_OBJECT

public:
    explicit PixelLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The label at design size (its size divided by the zoom), transparent
    // where nothing is drawn.
    QImage designPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace gloam
