// The combat button faces and the hand cursor.
#include "PixelFont.h"
#include "Render.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace art {

namespace {

// One 60 × 25 face: a light grey bevelled plate, the picture at the left and
// the word in embossed letters; pressed, the bevel turns over and the
// content moves one pixel down and right.
void paintFace(QImage& image, const IconSet& icons, int face, bool pressed)
{
    // Each face takes a 60-pixel column of the 180 × 50 sheet, with face 2 starting at x 120. The
    // pressed state sits in the lower 25-pixel row.
    const int ox = face * 60;
    const int oy = pressed ? 25 : 0;
    // The plate shades in integer steps. Unpressed it runs from +8 at y 0 to 0 at y 24 (8 - 24/3);
    // pressed it runs from -8 to -2 (-8 + 24/4), so a pressed plate is darker at its top.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x)
            put(image, ox + x, oy + y, add({188, 188, 194}, pressed ? -8 + y / 4 : 8 - y / 3));

    const Rgb white{255, 255, 255};
    const Rgb light{226, 226, 232};
    const Rgb dark{120, 120, 128};
    const Rgb black{52, 52, 58};
    const Rgb topLeftOuter = pressed ? black : white;
    const Rgb topLeftInner = pressed ? dark : light;
    const Rgb bottomRightOuter = pressed ? white : black;
    const Rgb bottomRightInner = pressed ? light : dark;
    lineH(image, ox, ox + 59, oy, topLeftOuter);
    lineV(image, ox, oy, oy + 24, topLeftOuter);
    lineH(image, ox + 1, ox + 58, oy + 1, topLeftInner);
    lineV(image, ox + 1, oy + 1, oy + 23, topLeftInner);
    // The bottom and right lines are drawn last, so the top-right and bottom-left corners take the
    // bottom-right colour.
    lineH(image, ox, ox + 59, oy + 24, bottomRightOuter);
    lineV(image, ox + 59, oy, oy + 24, bottomRightOuter);
    lineH(image, ox + 1, ox + 58, oy + 23, bottomRightInner);
    lineV(image, ox + 58, oy + 1, oy + 23, bottomRightInner);

    const int shift = pressed ? 1 : 0;
    static const int pictures[] = {24, 35, 37};
    static const char* const words[] = {"fight", "magic", "potion"};
    icons.draw(image, ox + 5 + shift, oy + 4 + shift, pictures[face]);

    const Bitmap word = typeset(Face::Small, words[face]);
    // Centres the word in a 34-pixel span starting 23 pixels in, to the right of the picture. A
    // word 20 wide starts at ox + 30.
    const int tx = ox + 23 + (34 - word.width) / 2 + shift;
    const int ty = oy + 7 + shift;
    // The loop runs one pixel past each edge so the highlight can fall below and right of the
    // glyphs. The highlight is any uninked pixel whose upper-left neighbour is inked.
    for (int y = -1; y <= word.height; ++y) {
        for (int x = -1; x <= word.width; ++x) {
            if (word.at(x, y))
                put(image, tx + x, ty + y, {76, 76, 86});
            else if (word.at(x - 1, y - 1))
                put(image, tx + x, ty + y, {250, 250, 252});
        }
    }
}

} // namespace

QImage renderButtons(const IconSet& icons)
{
    QImage image = blank(180, 50, {192, 192, 192});
    for (int face = 0; face < 3; ++face) {
        paintFace(image, icons, face, false);
        paintFace(image, icons, face, true);
    }
    return image;
}

QImage renderCursor()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QFile file(QStringLiteral(GLOAM_ART_SOURCE_DIR "/cursor_hand.txt"));
    // An unreadable file gives a fully transparent cursor, not an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return image;
    QHash<QChar, QRgb> palette;
    QTextStream in(&file);
    int y = 0;
    while (!in.atEnd() && y < 32) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        // A palette line is exactly ten characters, 'c = rrggbb'. It must come before the rows
        // that use c, because each row is painted as it is read.
        if (line.size() == 10 && line.mid(1, 3) == QLatin1String(" = ")) {
            palette.insert(line.at(0), 0xff000000u | line.mid(4).toUInt(nullptr, 16));
            continue;
        }
        // Characters without a colour stay transparent. Columns past 32 and rows after the 32nd
        // picture row are ignored.
        for (int x = 0; x < 32 && x < line.size(); ++x)
            if (palette.contains(line.at(x)))
                image.setPixel(x, y, palette.value(line.at(x)));
        ++y;
    }
    return image;
}

} // namespace art
