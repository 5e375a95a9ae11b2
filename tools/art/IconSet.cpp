/*
 * Reads the icon text maps into arrays indexed by icon number, and builds sheets and scaled draws
 * from them. load lists the .txt files in name order and takes the number and name from each file
 * name. It rejects bad names and out-of-range or repeated numbers, and hands each file to
 * loadFile, which parses its palette and rows into a 16 × 16 ARGB image. Afterwards it checks that
 * every number from 0 to 48 was seen, and a failed load returns at the first problem with earlier
 * icons and names already stored. The sheets place icon n at column n % 7, row n / 7 of a 7 × 7
 * grid.
 */
#include "IconSet.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

namespace art {

bool IconSet::load(const QString& directory, QString* error)
{
    const QDir dir(directory);
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    std::array<bool, kIconCount> seen{};
    // The pattern takes exactly two digits, so numbers 49 to 99 reach the range check. Any other
    // .txt file in the directory, such as readme.txt, fails the whole load.
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d)_([a-z0-9_]+)\\.txt$"));
    for (const QString& file : files) {
        const auto match = pattern.match(file);
        // error is written without a null check, so callers must pass a string.
        if (!match.hasMatch()) {
            *error = QStringLiteral("%1: not named NN_name.txt").arg(file);
            return false;
        }
        const int number = match.captured(1).toInt();
        if (number >= kIconCount || seen.at(std::size_t(number))) {
            *error = QStringLiteral("%1: icon number out of range or given twice").arg(file);
            return false;
        }
        seen.at(std::size_t(number)) = true;
        // The name is stored before the file is parsed, so it stays set when loadFile fails.
        m_names.at(std::size_t(number)) = match.captured(2);
        if (!loadFile(dir.filePath(file), number, error))
            return false;
    }
    for (int n = 0; n < kIconCount; ++n) {
        if (!seen.at(std::size_t(n))) {
            *error = QStringLiteral("icon %1 is missing from %2").arg(n).arg(directory);
            return false;
        }
    }
    return true;
}

bool IconSet::loadFile(const QString& path, int number, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    // Colour lines may appear anywhere, even after the rows, because pixels are looked up only
    // once the whole file has been read.
    static const QRegularExpression colourLine(QStringLiteral("^(\\S) = ([0-9a-fA-F]{6})$"));
    QHash<QChar, QRgb> palette;
    QStringList rows;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        // Lines are trimmed, so spaces around rows and colour lines are ignored.
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto match = colourLine.match(line);
        if (match.hasMatch()) {
            const QChar key = match.captured(1).at(0);
            if (key == QLatin1Char('.')) {
                *error =
                    QStringLiteral("%1:%2: '.' is always transparent").arg(path).arg(lineNumber);
                return false;
            }
            palette.insert(key, 0xff000000u | match.captured(2).toUInt(nullptr, 16));
            continue;
        }
        // Any other line is a picture row; more than 16 rows is caught after the loop.
        if (line.size() != kIconSize) {
            *error =
                QStringLiteral("%1:%2: a row must have 16 characters").arg(path).arg(lineNumber);
            return false;
        }
        rows.append(line);
    }
    if (rows.size() != kIconSize) {
        *error = QStringLiteral("%1: the picture must have 16 rows").arg(path);
        return false;
    }
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const QChar c = rows.at(y).at(x);
            if (c == QLatin1Char('.'))
                continue;
            if (!palette.contains(c)) {
                *error = QStringLiteral("%1: row %2 uses '%3', which has no colour")
                             .arg(path)
                             .arg(y + 1)
                             .arg(c);
                return false;
            }
            image.setPixel(x, y, palette.value(c));
        }
    }
    m_icons.at(std::size_t(number)) = image;
    return true;
}

QImage IconSet::maskSheet() const
{
    QImage sheet = blank(7 * kIconSize, 7 * kIconSize, {255, 255, 255});
    for (int n = 0; n < kIconCount; ++n) {
        const QImage& image = icon(n);
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    put(sheet, (n % 7) * kIconSize + x, (n / 7) * kIconSize + y, {0, 0, 0});
    }
    return sheet;
}

QImage IconSet::imageSheet() const
{
    // draw skips transparent pixels, so they stay on the black ground. This keeps the sheet black
    // exactly where maskSheet is white.
    QImage sheet = blank(7 * kIconSize, 7 * kIconSize, {0, 0, 0});
    for (int n = 0; n < kIconCount; ++n)
        draw(sheet, (n % 7) * kIconSize, (n / 7) * kIconSize, n);
    return sheet;
}

void IconSet::draw(QImage& target, int x, int y, int number, int zoom, bool mirrored) const
{
    const QImage& image = icon(number);
    for (int j = 0; j < kIconSize; ++j) {
        for (int i = 0; i < kIconSize; ++i) {
            // Mirroring reads source column 15 - i into target column i. Each opaque pixel becomes
            // a zoom × zoom block, so zoom 4 places source pixel 3 at x + 12.
            const QRgb p = image.pixel(mirrored ? kIconSize - 1 - i : i, j);
            if (qAlpha(p) == 0)
                continue;
            fill(target, x + i * zoom, y + j * zoom, zoom, zoom, {qRed(p), qGreen(p), qBlue(p)});
        }
    }
}

} // namespace art
