// The desktop services of the utility module, on Qt.
#pragma once

#include <QString>

namespace gloam {

// Opens a web or mail address with the user's browser or mail program, as a
// double-click would.  Only http:, https: and mailto: targets are handed to
// the desktop (through Qt, never a shell); anything else is refused and
// logged.  Returns whether the target was handed over.
bool OpenDocument(const QString& target);

} // namespace gloam
