// A picture of one run, drawn in the game's own look at its design size:
// the 5 x 5 dungeon as the player came to know it with the path walked, the
// monsters slain, the traps sprung, the finds and the exit, beside the
// score's four parts, the time used, the strongest kill, the seed and the
// date.  Shown enlarged by whole pixels only, so it stays crisp.
#pragma once

#include "core/Game.h"
#include "replay/RunSummary.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace gloam {

// The card's design size: the main window's.
inline constexpr int RunCardWidth = 334;
inline constexpr int RunCardHeight = 263;

// The card of run at design size, as an RGB32 picture.  date is when the
// game was played, as the player reads it (empty when unknown); score writes
// the numbers.
QImage DrawRunCard(const replay::RunSummary& run, const QString& date, const ScoreFormatter& score);

// What the card shows, in words for a screen reader: how the game ended, the
// score and its parts, the figures, the strongest kill and the dungeon, one
// sentence a line.
QStringList DescribeRunCard(const replay::RunSummary& run, const QString& date,
                            const ScoreFormatter& score);

// picture with every pixel made a zoom x zoom block (zoom 1 to 8).
QImage EnlargedPicture(const QImage& picture, int zoom);

} // namespace gloam
