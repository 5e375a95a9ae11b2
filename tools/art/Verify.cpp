#include "Verify.h"

#include <QDir>
#include <QHash>
#include <QSize>
#include <QTemporaryDir>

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
    // The rose painted in the map well is the map's right half, pixel for pixel:
    // hiding the map panel must not change what the player sees there.
    const QImage background = committed.value(QStringLiteral("background"));
    const QImage map = committed.value(QStringLiteral("map"));
    if (background.size() == QSize(334, 263) && map.size() == QSize(160, 80) &&
        background.copy(8, 168, 80, 80).convertToFormat(QImage::Format_RGB32) !=
            map.copy(80, 0, 80, 80).convertToFormat(QImage::Format_RGB32))
        problems.append(QStringLiteral("background.png: the map well differs from the rose"));
    const QImage cursor = committed.value(QStringLiteral("cursor_hand"));
    if (!cursor.isNull() && cursor.width() > 5 && qAlpha(cursor.pixel(5, 0)) == 0)
        problems.append(QStringLiteral("cursor_hand.png: the fingertip (5, 0) is transparent"));
    return problems;
}

} // namespace art
