/*
 * Flat images of fixed sizes for most of the renderers: single colours, a cursor with one white
 * pixel, an icon that is opaque green only at size 32 and transparent otherwise, and a mockup that
 * returns the background it is given.
 */
#include "Render.h"
namespace art {
QImage renderRooms() {
    return blank(960, 120, {60, 50, 40});
}
QImage renderButtons(const IconSet&) {
    return blank(180, 50, {190, 190, 190});
}
QImage renderAbout(const IconSet&) {
    return blank(320, 200, {0, 60, 0});
}
QImage renderInstructions(const IconSet&) {
    return blank(250, 75, {0, 60, 0});
}
QImage renderCursor() {
    QImage i(32, 32, QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    i.setPixel(5, 0, 0xffffffff);
    return i;
}
QImage renderProgramIcon(const IconSet&, int size) {
    QImage i(size, size, QImage::Format_ARGB32);
    i.fill(size == 32 ? 0xff206020 : 0);
    return i;
}
QImage renderMockup(const IconSet&, const QImage& background, const QImage&, const QImage&,
                    const QImage&, const QImage&) {
    return background;
}
} // namespace art
