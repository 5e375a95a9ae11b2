/*
 * Builds every picture of the game as a list of Pictures in a fixed order, each tagged with its
 * folder and file name. The background, rooms, health, buttons and clock are rendered once into
 * locals before anything is pushed, because renderMockup at the end composes those same images.
 * The two icon sheets come straight from the IconSet.
 */
#include "Render.h"

namespace art {

std::vector<Picture> renderAll(const IconSet& icons)
{
    const QString images = QStringLiteral("images");
    const QString docs = QStringLiteral("docs");
    std::vector<Picture> out;
    // These five are kept rather than rendered inline, so the mockup shows exactly the pixels
    // written to the images folder.
    const QImage background = renderBackground(icons);
    const QImage rooms = renderRooms();
    const QImage health = renderHealth();
    const QImage buttons = renderButtons(icons);
    const QImage clock = renderClock();
    out.push_back({images, QStringLiteral("background"), background});
    out.push_back({images, QStringLiteral("icons_and"), icons.maskSheet()});
    out.push_back({images, QStringLiteral("icons_xor"), icons.imageSheet()});
    out.push_back({images, QStringLiteral("rooms"), rooms});
    out.push_back({images, QStringLiteral("map"), renderMap()});
    out.push_back({images, QStringLiteral("health"), health});
    out.push_back({images, QStringLiteral("clock"), clock});
    out.push_back({images, QStringLiteral("buttons"), buttons});
    out.push_back({images, QStringLiteral("about"), renderAbout(icons)});
    out.push_back({images, QStringLiteral("instructions"), renderInstructions(icons)});
    out.push_back({images, QStringLiteral("cursor_hand"), renderCursor()});
    // Six program icon sizes, named icon_16 up to icon_256 through arg(size).
    for (int size : {16, 32, 48, 64, 128, 256})
        out.push_back(
            {images, QStringLiteral("icon_%1").arg(size), renderProgramIcon(icons, size)});
    out.push_back({docs, QStringLiteral("icons"), renderContactSheet(icons)});
    out.push_back({docs, QStringLiteral("mockup"),
                   renderMockup(icons, background, rooms, health, buttons, clock)});
    return out;
}

} // namespace art
