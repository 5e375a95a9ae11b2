// Every picture of the game, rendered from the icon maps and the code here.
#pragma once

#include "IconSet.h"

#include <QImage>
#include <QString>

#include <vector>

namespace art {

// One rendered file: `folder` is "images" (the game's assets) or "docs".
struct Picture {
    QString folder;
    QString name;
    QImage image;
};

std::vector<Picture> renderAll(const IconSet& icons);

// The pieces, each in its own file.
QImage renderBackground(const IconSet& icons);
QImage renderCompassHalf(); // 80 × 80: the silver rose on the map-well surface
QImage renderMap();         // 160 × 80: the blank slate and the quiet rose of the treasure map
QImage renderRooms();
QImage renderHealth();
QImage renderClock();
QImage renderButtons(const IconSet& icons);
QImage renderAbout(const IconSet& icons);
QImage renderInstructions(const IconSet& icons);
QImage renderCursor();
QImage renderProgramIcon(const IconSet& icons, int size);
QImage renderContactSheet(const IconSet& icons);
QImage renderMockup(const IconSet& icons, const QImage& background, const QImage& rooms,
                    const QImage& health, const QImage& buttons, const QImage& clock);

// Paints `text` in the small face with its top-left corner at (x, y).
void drawSmallText(QImage& image, int x, int y, const std::string& text, Rgb colour);

} // namespace art
