// The score written the way the player's locale writes numbers.
#pragma once

#include "core/Game.h"

#include <QLocale>

namespace gloam {

// A formatter for the game that writes a score with locale's own digits,
// grouping (including when a short number stays ungrouped, as Spanish and
// Polish write 6900) and sign.  The C locale groups in threes with "," and
// "-", as plain English does.
ScoreFormatter LocaleScoreFormatter(const QLocale& locale = QLocale());

} // namespace gloam
