// Word wrap for the game's bitmap fonts: the message panel and the pixel
// labels break their text into lines the same way.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace gloam {

// The lines text makes in font in a box width pixels wide: words are kept
// whole where they fit, a line break (CR LF, or a lone CR or
// LF) always starts a new line and two in a row leave an empty one.  A word
// wider than the box is broken between characters.
QStringList WrapMessage(const QString& text, const QFont& font, int width);

} // namespace gloam
