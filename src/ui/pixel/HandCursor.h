// The pointing hand shown over everything the player can click.
#pragma once

#include <QCursor>

namespace gloam {

// The game's hand, hot spot on the fingertip at (5, 0); the system's pointing
// hand while the picture is not built in.
QCursor handCursor();

} // namespace gloam
