/*
 * Draws pixel labels at design size. DrawLabelText lays text out line by line into an image with
 * the glyph cache. PixelLabel builds that image from its own pixmap, or else from its text, font,
 * palette colour, alignment and wrap setting, and paintEvent shows it enlarged by the widget's
 * zoom.
 */
#include "ui/pixel/PixelLabel.h"

#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/TextWrap.h"

#include <QPainter>

#include <algorithm>

namespace gloam {

void DrawLabelText(QImage& image, const QRect& box, const QString& text, const QFont& font,
                   QRgb color, Qt::Alignment alignment, bool wrap)
{
    if (text.isEmpty() || box.isEmpty())
        return;
    // The glyphs come without the underline, which is drawn once per line.
    QFont plain = font;
    // The underline is stripped before the glyphs are fetched and drawn by the loop below as one
    // pixel row per line.
    plain.setUnderline(false);
    const GlyphCache& glyphs = GlyphCache::forFont(plain);
    const int lineHeight = std::max(glyphs.lineSpacing(), 1);

    QStringList lines;
    if (wrap) {
        lines = WrapMessage(text, plain, box.width());
    } else {
        lines = text.split(QLatin1Char('\n'));
    }
    // Placement uses the whole block, so a block taller than the box starts above it. Example: box
    // height 20, three lines of 10, centred: top is box.top()-5, and print clips to box.
    const int blockHeight = int(lines.size()) * lineHeight;
    int top = box.top();
    if (alignment & Qt::AlignBottom)
        top = box.top() + box.height() - blockHeight;
    else if (alignment & Qt::AlignVCenter)
        top = box.top() + (box.height() - blockHeight) / 2;

    const int underlineY = glyphs.ascent() + std::max(glyphs.underlinePos(), 1);
    // Full alpha is forced for the underline's setPixel calls.
    const QRgb opaque = color | 0xff000000u;
    for (const QString& line : lines) {
        // Only wrapped text stops at the first line that would pass the bottom; unwrapped lines go
        // on and are clipped.
        if (top + lineHeight > box.top() + box.height() && wrap)
            break;
        const int width = glyphs.width(line);
        int left = box.left();
        if (alignment & Qt::AlignRight)
            left = box.left() + box.width() - width;
        else if (alignment & Qt::AlignHCenter)
            left = box.left() + (box.width() - width) / 2;
        glyphs.print(image, left, top, line, color, box);
        if (font.underline()) {
            const int y = top + underlineY;
            for (int x = std::max(left, box.left()); x < std::min(left + width, box.right() + 1);
                 ++x)
                if (y >= box.top() && y <= box.bottom() && image.rect().contains(x, y))
                    image.setPixel(x, y, opaque);
        }
        top += lineHeight;
    }
}

PixelLabel::PixelLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

QImage PixelLabel::designPicture() const
{
    const int zoom = zoomOf(this);
    // Design size is the widget size over the zoom, at least 1 by 1, transparent where nothing is
    // drawn.
    QImage image(std::max(width() / zoom, 1), std::max(height() / zoom, 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QPixmap art = pixmap();
    // A pixmap, when set, is drawn unscaled at the corner in place of the text.
    if (!art.isNull()) {
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), art.toImage());
    } else {
        const QRgb color = palette().color(foregroundRole()).rgb();
        DrawLabelText(image, image.rect(), text(), font(), color, alignment(), wordWrap());
    }
    return image;
}

void PixelLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage picture = designPicture();
    const int zoom = zoomOf(this);
    drawPixels(painter, QRect(QPoint(0, 0), picture.size() * zoom), picture);
}

} // namespace gloam
