#include "records/ScoreReport.h"

#include "records/Locations.h"
#include "util/TextUtilities.h"

#include <cmath>
#include <cstdio>

namespace gloam::records {

namespace {

// Pads text on the right (left = true) or the left to width characters,
// counting UTF-8 characters rather than bytes.
std::string padded(const std::string& text, std::size_t width, bool left)
{
    std::size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    const std::string fill(characters < width ? width - characters : 0, ' ');
    return left ? text + fill : fill + text;
}

void appendTable(std::string& out, const std::vector<ScoreEntry>& rows,
                 std::optional<std::int64_t> latest, std::string_view separator)
{
    out += "Rank  Score   Outcome    Date        Seed        Name\n";
    for (const ScoreEntry& row : rows) {
        const bool isLatest = latest && *latest == row.id;
        out += padded(std::to_string(row.rank) + (isLatest ? "*" : ""), 4, false) + "  ";
        out += padded(DigitsInThrees(row.score, separator), 6, false) + "  ";
        out += padded(std::string(outcomeName(row.outcome)), 9, true) + "  ";
        out +=
            padded(row.dailyDate.empty() ? utcDate(row.endTime) : row.dailyDate, 10, true) + "  ";
        out += padded(std::to_string(row.seed), 10, true) + "  ";
        out += row.playerName + "\n";
    }
}

std::string line(const char* label, const std::string& value)
{
    return padded(label, 19, true) + value + "\n";
}

} // namespace

std::string clockTime(std::int64_t seconds)
{
    const bool negative = seconds < 0;
    const std::uint64_t total =
        negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    char text[48];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%s%llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(total / 3600),
                      static_cast<unsigned long long>(total / 60 % 60),
                      static_cast<unsigned long long>(total % 60));
    else
        std::snprintf(text, sizeof text, "%s%llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(total / 60),
                      static_cast<unsigned long long>(total % 60));
    return text;
}

std::string highScoreReport(const std::vector<ScoreEntry>& best,
                            const std::vector<ScoreEntry>& daily,
                            std::optional<std::int64_t> latest, std::string_view separator)
{
    std::string out = "Gloamreach high scores\n\n";
    if (best.empty()) {
        out += "No finished games yet.\n";
    } else {
        appendTable(out, best, latest, separator);
    }
    if (!daily.empty()) {
        out += "\nDaily dungeon\n\n";
        appendTable(out, daily, latest, separator);
    }
    return out;
}

std::string statisticsReport(const Statistics& stats, std::string_view separator)
{
    const auto orNone = [](const std::optional<std::string>& text) { return text.value_or("-"); };
    std::string out = "Gloamreach statistics\n\n";
    out += line("Games played", DigitsInThrees(stats.played, separator));
    out += line("Games won", DigitsInThrees(stats.won, separator));
    out += line("Win rate",
                std::to_string(static_cast<long long>(std::lround(stats.winRate * 100))) + " %");
    out += line("Best score",
                orNone(stats.bestScore ? std::optional(DigitsInThrees(*stats.bestScore, separator))
                                       : std::nullopt));
    out +=
        line("Mean score",
             orNone(stats.meanScore
                        ? std::optional(DigitsInThrees(std::llround(*stats.meanScore), separator))
                        : std::nullopt));
    out += line("Current streak", DigitsInThrees(stats.currentStreak, separator));
    out += line("Longest streak", DigitsInThrees(stats.longestStreak, separator));
    out += line("Fastest win", orNone(stats.fastestWin ? std::optional(clockTime(*stats.fastestWin))
                                                       : std::nullopt));
    out += line("Total time played", clockTime(stats.totalSeconds));
    if (stats.since)
        out += line("Counted since", utcDate(*stats.since));
    return out;
}

} // namespace gloam::records
