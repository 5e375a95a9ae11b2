// Error lines that quote what the player typed or the system said: asked for
// both before any window library is loaded and by the display check.
#pragma once

#include <QString>

namespace gloam {

// text with every control character written as \xHH, so no error message
// sends a terminal a raw escape or a second line.
QString withVisibleControls(const QString& text);

} // namespace gloam
