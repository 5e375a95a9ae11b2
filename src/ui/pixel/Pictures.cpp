/*
 * Looks pictures up by name in the stored table and wraps their pixels without copying. Each
 * result is cached per name for the rest of the process. A name missing from the table yields a
 * flat-filled placeholder of the size listed for it.
 */
#include "ui/pixel/Pictures.h"

#include "ui/pixel/StoredPictures.h"

#include <QHash>
#include <QSize>

namespace gloam {

namespace {

// Names that are not listed fall back to 16 x 16.
QSize expectedSize(const QString& name)
{
    static const QHash<QString, QSize> sizes = {
        {QStringLiteral("background"), {ScreenWidth, ScreenHeight}},
        {QStringLiteral("icons_and"), {112, 112}},
        {QStringLiteral("icons_xor"), {112, 112}},
        {QStringLiteral("rooms"), {960, 120}},
        {QStringLiteral("map"), {160, 80}},
        {QStringLiteral("health"), {100, 12}},
        {QStringLiteral("clock"), {32, 16}},
        {QStringLiteral("buttons"), {180, 50}},
        {QStringLiteral("about"), {320, 200}},
        {QStringLiteral("instructions"), {250, 75}},
        {QStringLiteral("cursor_hand"), {32, 32}},
        {QStringLiteral("icon_32"), {32, 32}},
        {QStringLiteral("icon_16"), {16, 16}},
    };
    return sizes.value(name, QSize(16, 16));
}

bool keepsAlpha(const QString& name)
{
    return name.startsWith(QLatin1String("icon_")) || name.startsWith(QLatin1String("cursor"));
}

// The stored pixels of name, read in place: the image copies them only if it
// is ever drawn on.
QImage stored(const QString& name)
{
    // The first entry with that name wins. The stride assumes exactly 4 bytes per pixel with no
    // row padding, and the format number is used as stored.
    for (const StoredPicture& entry : storedPictures())
        if (name == QLatin1String(entry.name))
            return QImage(reinterpret_cast<const uchar*>(entry.pixels), entry.width, entry.height,
                          qsizetype(entry.width) * 4, QImage::Format(entry.format));
    return {};
}

} // namespace

bool hasPicture(const QString& name)
{
    // This scans the table on each call and never touches picture()'s cache.
    return !stored(name).isNull();
}

QImage picture(const QString& name)
{
    // Placeholders are cached as well, so repeated calls return the same shared image.
    static QHash<QString, QImage> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;

    QImage image = stored(name);
    if (image.isNull()) {
        // Names starting with icon_ or cursor keep transparency through premultiplied ARGB, while
        // the rest are opaque RGB32.
        const QImage::Format format =
            keepsAlpha(name) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        image = QImage(expectedSize(name), format);
        // icons_and is filled white and every other placeholder grey. icons_xor is then refilled
        // black.
        image.fill(name == QLatin1String("icons_and") ? Qt::white : QColor(96, 96, 96));
        if (name == QLatin1String("icons_xor"))
            image.fill(Qt::black);
    }
    cache.insert(name, image);
    return image;
}

} // namespace gloam
