/*
 * Renders each picture afresh, writes it to PNG in a temporary folder and reads it back, then
 * compares it pixel by pixel with the committed file of the same name. The committed images
 * gathered in that pass feed the later checks: sizes and transparency from a fixed table, the icon
 * mask sheets, the map's mark contrast and the health bar's ends. The contrast checks also run
 * after converting the pictures through colour-vision matrices. colourReport reuses the same mark
 * scan with a floor of zero, so it only measures and never fails.
 */
#include "Verify.h"

#include <QDir>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// What verify demands of one committed image in the images folder.
struct Expected {
    QSize size;
    bool alpha; // the picture carries transparency
};

// Built once on first use; every name listed must be among the committed images or verify reports
// it as not rendered.
const QHash<QString, Expected>& expectedImages()
{
    static const QHash<QString, Expected> table = {
        {QStringLiteral("background"), {{334, 263}, false}},
        {QStringLiteral("icons_and"), {{112, 112}, false}},
        {QStringLiteral("icons_xor"), {{112, 112}, false}},
        {QStringLiteral("rooms"), {{960, 120}, false}},
        {QStringLiteral("map"), {{160, 80}, false}},
        {QStringLiteral("health"), {{100, 12}, false}},
        {QStringLiteral("clock"), {{32, 16}, false}},
        {QStringLiteral("buttons"), {{180, 50}, false}},
        {QStringLiteral("about"), {{320, 200}, false}},
        {QStringLiteral("instructions"), {{250, 75}, false}},
        {QStringLiteral("cursor_hand"), {{32, 32}, true}},
        {QStringLiteral("icon_16"), {{16, 16}, true}},
        {QStringLiteral("icon_32"), {{32, 32}, false}},
        {QStringLiteral("icon_48"), {{48, 48}, true}},
        {QStringLiteral("icon_64"), {{64, 64}, true}},
        {QStringLiteral("icon_128"), {{128, 128}, true}},
        {QStringLiteral("icon_256"), {{256, 256}, true}},
    };
    return table;
}

// Relative luminance of an sRGB pixel, as contrast ratios are reckoned.
double luminance(QRgb c)
{
    // Each channel is decoded from sRGB to linear light, then weighted; white gives 1.0 and black
    // 0.0.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The argument order does not matter, and the result runs from 1 to 21; white against black gives
// 1.05 / 0.05 = 21.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The treasure map's marks are drawn in fixed colours over a map half: the
// player's red box (a 5 x 5 outline), the grey visited outline and the blue
// treasure box (3 x 3), on a grid of 15 pixels.  Every picture pixel that
// touches a mark must stand off from it by at least `floor`.
double checkMarks(const QImage& half, const QString& where, QRgb colour, int size, int offset,
                  bool filled, double floor, QStringList* problems)
{
    // Starts above the largest possible ratio of 21, so any pixel examined lowers it; 100 comes
    // back only if no pixel was examined.
    double worst = 100;
    QPoint worstAt;
    // Mark corners sit at 15 * cell - offset; for the player box (offset 8, size 5) cell 1 starts
    // at 7, covering columns 7..11 and examining the ring 6..12.
    for (int cx = 1; cx <= 5; ++cx)
        for (int cy = 1; cy <= 5; ++cy) {
            const int left = 15 * cx - offset;
            const int top = 15 * cy - offset;
            for (int y = top - 1; y <= top + size; ++y)
                for (int x = left - 1; x <= left + size; ++x) {
                    // For a 3 x 3 outline, enclosed is just its centre pixel; for the 5 x 5 box it
                    // is the inner 3 x 3.
                    const bool inside = x >= left && x < left + size && y >= top && y < top + size;
                    const bool enclosed =
                        x > left && x < left + size - 1 && y > top && y < top + size - 1;
                    // The pixels round the mark; inside the visited outline the
                    // one it encloses (inside the player's box lie the cell's
                    // own marks).
                    if (inside && (filled || size == 5 || !enclosed))
                        continue;
                    // Skips ring pixels that fall outside the half, so pixel() is never asked for
                    // a point off the image.
                    if (x < 0 || y < 0 || x >= half.width() || y >= half.height())
                        continue;
                    const double ratio = contrast(colour, half.pixel(x, y));
                    if (ratio < worst) {
                        worst = ratio;
                        worstAt = {x, y};
                    }
                }
        }
    // Only the single worst pixel is reported, so each call adds at most one line.
    if (worst < floor)
        problems->append(
            QStringLiteral("%1: a mark of colour %2 stands off only %3 : 1 at (%4, %5)")
                .arg(where)
                .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                .arg(worst, 0, 'f', 2)
                .arg(worstAt.x())
                .arg(worstAt.y()));
    // Returned even when above the floor, which colourReport relies on.
    return worst;
}

void checkMapContrast(const QImage& map, QStringList* problems)
{
    // RGB32 makes every pixel opaque, and the two 80 x 80 halves lie side by side in the 160 x 80
    // map.
    const QImage image = map.convertToFormat(QImage::Format_RGB32);
    for (int half = 0; half < 2; ++half) {
        const QImage panel = image.copy(80 * half, 0, 80, 80);
        const QString where = half == 0 ? QStringLiteral("map.png, blank half")
                                        : QStringLiteral("map.png, rose half");
        checkMarks(panel, where, qRgb(255, 0, 0), 5, 8, false, 3.0, problems);
        checkMarks(panel, where, qRgb(192, 192, 192), 3, 7, false, 3.0, problems);
        // Pure blue is darker than any surface on which the red and the grey
        // reach 3 : 1 (against black it reaches only 2.4 : 1), so it is held
        // to what such a surface allows.
        checkMarks(panel, where, qRgb(0, 0, 255), 3, 7, true, 1.5, problems);
    }
}

// Colour vision as people with protanopia, deuteranopia and tritanopia see
// it (Machado, Oliveira and Fernandes 2009, severity 1.0), applied to linear
// RGB.
struct Vision {
    // Printed as the vision's label in messages and the report.
    const char* name;
    // Row i gives output channel i (red, green, blue) from the linear input channels.
    double m[3][3];
};
constexpr Vision Visions[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia",
     {{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia",
     {{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
};

// Decodes to linear, applies the matrix, then clamps and re-encodes to 8-bit sRGB; the normal
// identity matrix gives the colour back.
QRgb seenAs(QRgb c, const Vision& v)
{
    const auto lin = [](int x) {
        const double s = x / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const auto enc = [](double x) {
        // Rows with negative entries can leave the range: pure blue under protanopia gives
        // -0.204868 for red, clamped to 0.
        x = std::clamp(x, 0.0, 1.0);
        const double s = x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
        return int(std::lround(s * 255));
    };
    const double in[3] = {lin(qRed(c)), lin(qGreen(c)), lin(qBlue(c))};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = v.m[i][0] * in[0] + v.m[i][1] * in[1] + v.m[i][2] * in[2];
    return qRgb(enc(out[0]), enc(out[1]), enc(out[2]));
}

QImage seenAs(const QImage& image, const Vision& v)
{
    // Converting to RGB32 drops alpha, so each pixel is judged by its colour alone.
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, seenAs(out.pixel(x, y), v));
    return out;
}

// Any alpha below 255 counts as transparency; an image with no pixels counts as opaque.
bool fullyOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// Scans row by row and returns an empty string when the two agree; verify calls it only after the
// sizes match. Both are converted to ARGB32, so alpha differences count too. The first argument is
// the fresh render and the second the committed file.
QString firstDifference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            if (left.pixel(x, y) != right.pixel(x, y))
                return QStringLiteral("(%1, %2) is %3, the sources make %4")
                    .arg(x)
                    .arg(y)
                    .arg(right.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(left.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

// Every mask pixel must be pure black or white (alpha ignored), and the picture must be black
// wherever the mask is white. The scan stops at the first fault, so at most one line is added. The
// caller ensures equal sizes.
void checkSheets(const QImage& mask, const QImage& image, QStringList* problems)
{
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb m = mask.pixel(x, y) & 0xffffff;
            if (m != 0 && m != 0xffffff) {
                problems->append(
                    QStringLiteral("icons_and: (%1, %2) is neither black nor white").arg(x).arg(y));
                return;
            }
            if (m == 0xffffff && (image.pixel(x, y) & 0xffffff) != 0) {
                problems->append(
                    QStringLiteral("icons_xor: (%1, %2) is not black where the mask is white")
                        .arg(x)
                        .arg(y));
                return;
            }
        }
    }
}

} // namespace

// Returns one line per vision: the worst ratio for each mark on each half, then the marks against
// each other and the health bar's ends.
QStringList colourReport(const QString& imagesDir)
{
    QStringList lines;
    const QImage map = QImage(QDir(imagesDir).filePath(QStringLiteral("map.png")))
                           .convertToFormat(QImage::Format_RGB32);
    const QImage health = QImage(QDir(imagesDir).filePath(QStringLiteral("health.png")))
                              .convertToFormat(QImage::Format_RGB32);
    if (map.size() != QSize(160, 80) || health.isNull())
        return {QStringLiteral("colour report: map.png or health.png missing")};
    const struct {
        const char* name;
        QRgb colour;
        int size, offset;
        bool filled;
    } marks[] = {{"player", qRgb(255, 0, 0), 5, 8, false},
                 {"visited", qRgb(192, 192, 192), 3, 7, false},
                 {"treasure", qRgb(0, 0, 255), 3, 7, true}};
    for (const Vision& v : Visions) {
        // A negative field width pads on the right, aligning the columns.
        QString line = QStringLiteral("%1:").arg(QString::fromLatin1(v.name), -13);
        for (int half = 0; half < 2; ++half) {
            const QImage panel = seenAs(map.copy(80 * half, 0, 80, 80), v);
            for (const auto& mark : marks) {
                // A ratio is never below 1, so with a floor of 0 nothing is appended and the list
                // is only a sink.
                QStringList ignored;
                const double worst = checkMarks(panel, QString(), seenAs(mark.colour, v), mark.size,
                                                mark.offset, mark.filled, 0, &ignored);
                line += QStringLiteral(" %1/%2 %3")
                            .arg(QString::fromLatin1(mark.name))
                            .arg(half == 0 ? QStringLiteral("blank") : QStringLiteral("rose"))
                            .arg(worst, 0, 'f', 2);
            }
        }
        const QRgb player = seenAs(qRgb(255, 0, 0), v);
        const QRgb visited = seenAs(qRgb(192, 192, 192), v);
        const QRgb treasure = seenAs(qRgb(0, 0, 255), v);
        // For the 12-row bar this is row 6, the row verify samples.
        const int mid = health.height() / 2;
        line += QStringLiteral(" | player:treasure %1 player:visited %2 treasure:visited %3"
                               " | health low:high %4")
                    .arg(contrast(player, treasure), 0, 'f', 2)
                    .arg(contrast(player, visited), 0, 'f', 2)
                    .arg(contrast(treasure, visited), 0, 'f', 2)
                    .arg(contrast(seenAs(health.pixel(0, mid), v),
                                  seenAs(health.pixel(health.width() - 1, mid), v)),
                         0, 'f', 2);
        lines.append(line);
    }
    return lines;
}

// Collects problems rather than stopping at the first, except when no temporary folder can be
// made.
QStringList verify(const std::vector<Picture>& pictures, const QString& imagesDir,
                   const QString& docsDir)
{
    QStringList problems;
    QHash<QString, QImage> committed;
    // Written out and read back first, so that the comparison also covers
    // what the PNG encoding keeps.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {QStringLiteral("cannot create a temporary folder")};
    for (const Picture& p : pictures) {
        // The folder prefix keeps an images picture and a docs picture of the same name from
        // overwriting each other.
        const QString freshPath = scratch.filePath(p.folder + QLatin1Char('_') + p.name + ".png");
        if (!p.image.save(freshPath, "PNG")) {
            problems.append(QStringLiteral("%1: cannot be written").arg(freshPath));
            continue;
        }
        const QImage fresh(freshPath);
        // Any folder other than "docs" maps to the images directory, matching where main writes
        // when rendering.
        const QString dir = p.folder == QLatin1String("docs") ? docsDir : imagesDir;
        const QString path = QDir(dir).filePath(p.name + QStringLiteral(".png"));
        const QImage file(path);
        if (file.isNull()) {
            problems.append(QStringLiteral("%1: missing or not a PNG").arg(path));
            continue;
        }
        // Recorded before the size and pixel comparison, so the later checks still run on a stale
        // file.
        if (p.folder == QLatin1String("images"))
            committed.insert(p.name, file);
        if (file.size() != fresh.size()) {
            problems.append(QStringLiteral("%1: %2 × %3, the sources make %4 × %5")
                                .arg(path)
                                .arg(file.width())
                                .arg(file.height())
                                .arg(fresh.width())
                                .arg(fresh.height()));
            continue;
        }
        const QString difference = firstDifference(fresh, file);
        if (!difference.isEmpty())
            problems.append(QStringLiteral("%1: stale, %2 (run scripts/regen-assets.sh)")
                                .arg(path, difference));
    }

    // QHash order is unspecified, so these messages come in no fixed order.
    const auto& table = expectedImages();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        // A missing name yields a null image, reported as not rendered.
        const QImage image = committed.value(it.key());
        if (image.isNull()) {
            problems.append(
                QStringLiteral("images/%1.png is not rendered or not valid").arg(it.key()));
            continue;
        }
        if (image.size() != it->size)
            problems.append(QStringLiteral("images/%1.png has the wrong size").arg(it.key()));
        if (!it->alpha && !fullyOpaque(image))
            problems.append(QStringLiteral("images/%1.png must be opaque").arg(it.key()));
        // A transparent picture needs an alpha channel and at least one pixel below full alpha.
        if (it->alpha && (!image.hasAlphaChannel() || fullyOpaque(image)))
            problems.append(QStringLiteral("images/%1.png must carry transparency").arg(it.key()));
    }
    const QImage mask = committed.value(QStringLiteral("icons_and"));
    const QImage image = committed.value(QStringLiteral("icons_xor"));
    // Skipped when either sheet is missing or their sizes differ; those faults are already
    // reported by the table check.
    if (!mask.isNull() && !image.isNull() && mask.size() == image.size())
        checkSheets(mask, image, &problems);
    const QImage map = committed.value(QStringLiteral("map"));
    if (map.size() == QSize(160, 80))
        checkMapContrast(map, &problems);
    // Under every simulated colour vision the marks keep standing off from
    // the map (the blue treasure mark no less than under normal vision) and
    // the health bar's ends stay apart.
    const QImage health = committed.value(QStringLiteral("health"));
    // The normal identity vision is included, so the normal map is scanned again here against
    // these floors: red 2.0, grey 7.0, blue 1.5.
    for (const Vision& v : Visions) {
        if (map.size() == QSize(160, 80)) {
            for (int half = 0; half < 2; ++half) {
                const QImage panel = seenAs(map.copy(80 * half, 0, 80, 80), v);
                const QString where =
                    QStringLiteral("map.png seen with %1, %2 half")
                        .arg(QString::fromLatin1(v.name),
                             half == 0 ? QStringLiteral("blank") : QStringLiteral("rose"));
                checkMarks(panel, where, seenAs(qRgb(255, 0, 0), v), 5, 8, false, 2.0, &problems);
                checkMarks(panel, where, seenAs(qRgb(192, 192, 192), v), 3, 7, false, 7.0,
                           &problems);
                checkMarks(panel, where, seenAs(qRgb(0, 0, 255), v), 3, 7, true, 1.5, &problems);
            }
        }
        if (health.size() == QSize(100, 12)) {
            const QImage bar = health.convertToFormat(QImage::Format_RGB32);
            // Compares the leftmost and rightmost pixels of row 6 and requires at least 6 : 1.
            const double ends = contrast(seenAs(bar.pixel(0, 6), v), seenAs(bar.pixel(99, 6), v));
            if (ends < 6.0)
                problems.append(QStringLiteral("health.png seen with %1: its ends stand apart "
                                               "only %2 : 1")
                                    .arg(QString::fromLatin1(v.name))
                                    .arg(ends, 0, 'f', 2));
        }
    }
    const QImage cursor = committed.value(QStringLiteral("cursor_hand"));
    // The width test keeps pixel(5, 0) inside the image; a fully transparent fingertip is a
    // problem.
    if (!cursor.isNull() && cursor.width() > 5 && qAlpha(cursor.pixel(5, 0)) == 0)
        problems.append(QStringLiteral("cursor_hand.png: the fingertip (5, 0) is transparent"));
    return problems;
}

} // namespace art
