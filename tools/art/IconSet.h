// The 49 sheet icons, read from their text pixel maps.
//
// One file per icon, `NN_name.txt`, NN being the icon number 0..48.  Lines
// starting with '#' are comments; a line `c = rrggbb` gives the colour of the
// character c; the remaining 16 lines of 16 characters are the picture, '.'
// standing for a transparent pixel.
#pragma once

#include "ArtKit.h"

#include <QImage>
#include <QString>

#include <array>

namespace art {

constexpr int kIconCount = 49;
constexpr int kIconSize = 16;

class IconSet {
public:
    // Reads every icon from `directory`; on failure returns false and
    // describes the first problem in `error`.
    bool load(const QString& directory, QString* error);

    // The icon as ARGB32: alpha 255 where it is opaque, 0 elsewhere.
    const QImage& icon(int number) const { return m_icons.at(std::size_t(number)); }
    const QString& name(int number) const { return m_names.at(std::size_t(number)); }

    // Black where an icon is opaque, white where it is transparent.
    QImage maskSheet() const;
    // The icons' colours, black wherever the mask is white.
    QImage imageSheet() const;

    // Paints icon `number` with its top-left corner at (x, y), each pixel as a
    // block of `zoom` × `zoom`, mirrored left to right when asked.
    void draw(QImage& target, int x, int y, int number, int zoom = 1, bool mirrored = false) const;

private:
    bool loadFile(const QString& path, int number, QString* error);

    std::array<QImage, kIconCount> m_icons;
    std::array<QString, kIconCount> m_names;
};

} // namespace art
