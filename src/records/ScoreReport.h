// The high-score tables and the statistics as plain text, as
// `gloamreach --scores` and `--stats` print them.
#pragma once

#include "records/ScoreTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::records {

// Seconds as minutes and seconds, with hours when there are any: "4:05",
// "1:02:03".
std::string clockTime(std::int64_t seconds);

// The ten best and the daily table, one game a line with its number; the
// latest game is marked with a "*" after its rank.
std::string highScoreReport(const std::vector<ScoreEntry>& best,
                            const std::vector<ScoreEntry>& daily,
                            std::optional<std::int64_t> latest, std::string_view separator = ",");

// A stored name as a terminal may show it: every control character (C0, DEL,
// C1) and every byte that is not UTF-8 written as \xHH, so a name can neither
// send the terminal an escape sequence nor break the line.  Everything else,
// emoji and right-to-left text among it, is left as it is.
std::string printableName(std::string_view name);

std::string statisticsReport(const Statistics& stats, std::string_view separator = ",");

// Games in the order given, one a line: number, date, outcome, score, seed
// and whether the game's replay is kept.
std::string historyReport(const std::vector<ScoreEntry>& games, std::string_view separator = ",");

} // namespace gloam::records
