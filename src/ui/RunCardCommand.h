// --card: a replayed game's run card saved as a PNG picture, drawn with the
// window side's faces and icons but never on a display.
#pragma once

#include <QString>

namespace gloam {

// Draws the run card of the replay source names (a game's number, a share
// line or a file holding a replay in any form) and saves it to file as a
// PNG, every pixel a zoom x zoom block.  Makes its own application object
// from the program's arguments, and needs no display.  The exit status: 0,
// or 1 with a line on standard error.
int saveRunCard(const QString& source, const QString& file, int zoom, int argc, char* argv[]);

} // namespace gloam
