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

struct Expected {
    QSize size;
    bool alpha; // the picture carries transparency
};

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
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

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
void checkMarks(const QImage& half, const QString& where, QRgb colour, int size, int offset,
                bool filled, double floor, QStringList* problems)
{
    double worst = 100;
    QPoint worstAt;
    for (int cx = 1; cx <= 5; ++cx)
        for (int cy = 1; cy <= 5; ++cy) {
            const int left = 15 * cx - offset;
            const int top = 15 * cy - offset;
            for (int y = top - 1; y <= top + size; ++y)
                for (int x = left - 1; x <= left + size; ++x) {
                    const bool inside = x >= left && x < left + size && y >= top && y < top + size;
                    const bool enclosed =
                        x > left && x < left + size - 1 && y > top && y < top + size - 1;
                    // The pixels round the mark; inside the visited outline the
                    // one it encloses (inside the player's box lie the cell's
                    // own marks).
                    if (inside && (filled || size == 5 || !enclosed))
                        continue;
                    if (x < 0 || y < 0 || x >= half.width() || y >= half.height())
                        continue;
                    const double ratio = contrast(colour, half.pixel(x, y));
                    if (ratio < worst) {
                        worst = ratio;
                        worstAt = {x, y};
                    }
                }
        }
    if (worst < floor)
        problems->append(
            QStringLiteral("%1: a mark of colour %2 stands off only %3 : 1 at (%4, %5)")
                .arg(where)
                .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                .arg(worst, 0, 'f', 2)
                .arg(worstAt.x())
                .arg(worstAt.y()));
}

void checkMapContrast(const QImage& map, QStringList* problems)
{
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

bool fullyOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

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
        const QString freshPath = scratch.filePath(p.folder + QLatin1Char('_') + p.name + ".png");
        if (!p.image.save(freshPath, "PNG")) {
            problems.append(QStringLiteral("%1: cannot be written").arg(freshPath));
            continue;
        }
        const QImage fresh(freshPath);
        const QString dir = p.folder == QLatin1String("docs") ? docsDir : imagesDir;
        const QString path = QDir(dir).filePath(p.name + QStringLiteral(".png"));
        const QImage file(path);
        if (file.isNull()) {
            problems.append(QStringLiteral("%1: missing or not a PNG").arg(path));
            continue;
        }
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

    const auto& table = expectedImages();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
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
        if (it->alpha && (!image.hasAlphaChannel() || fullyOpaque(image)))
            problems.append(QStringLiteral("images/%1.png must carry transparency").arg(it.key()));
    }
    const QImage mask = committed.value(QStringLiteral("icons_and"));
    const QImage image = committed.value(QStringLiteral("icons_xor"));
    if (!mask.isNull() && !image.isNull() && mask.size() == image.size())
        checkSheets(mask, image, &problems);
    const QImage map = committed.value(QStringLiteral("map"));
    if (map.size() == QSize(160, 80))
        checkMapContrast(map, &problems);
    const QImage cursor = committed.value(QStringLiteral("cursor_hand"));
    if (!cursor.isNull() && cursor.width() > 5 && qAlpha(cursor.pixel(5, 0)) == 0)
        problems.append(QStringLiteral("cursor_hand.png: the fingertip (5, 0) is transparent"));
    return problems;
}

} // namespace art
