// How the score windows write scores, counts and times.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace gloam {

// Writes a score as the game shows it (the game hands its own formatter).
using ScoreText = std::function<std::string(std::int32_t)>;

// value with its digits grouped in threes by ",": "12,345", "-200".
QString groupedInThrees(std::int64_t value);

// The formatter's text for score, or the grouping in threes without one.
QString scoreText(const ScoreText& format, std::int32_t score);

// Seconds as "4:05", with hours when there are any: "1:02:03".
QString clockText(std::int64_t seconds);

// The local calendar date of a time in seconds since 1970 UTC: "2026-12-13".
QString localDate(std::int64_t time);

} // namespace gloam
