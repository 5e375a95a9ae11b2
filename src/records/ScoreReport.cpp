/*
 * Turns score entries and statistics into plain-text reports with fixed-width columns. Each field
 * is padded by padded, which counts UTF-8 characters rather than bytes so that accented names stay
 * aligned. Dates come from dateOf, and player names go through printableName before they reach the
 * terminal. highScoreReport and historyReport add a note explaining the "+" mark when the rows
 * they check include a repeat daily attempt. statisticsReport writes one labelled line per figure,
 * showing "-" for values that are absent.
 */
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
    // Counts every byte that is not a continuation byte (10xxxxxx). "é" is two bytes but one
    // character, so padding it to 4 adds 3 spaces; text at or over the width gets no padding and
    // is never cut.
    std::size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    const std::string fill(characters < width ? width - characters : 0, ' ');
    return left ? text + fill : fill + text;
}

// A daily dungeon goes by its day; a repeat attempt at it is marked "+".
std::string dateOf(const ScoreEntry& row)
{
    // An ordinary game goes by the UTC date of its end time.
    if (row.dailyDate.empty())
        return utcDate(row.endTime);
    return row.dailyDate + (row.dailyRepeat ? "+" : "");
}

bool anyRepeat(const std::vector<ScoreEntry>& rows)
{
    for (const ScoreEntry& row : rows)
        if (row.dailyRepeat)
            return true;
    return false;
}

constexpr const char* RepeatNote =
    "+ the daily dungeon played again that day: kept, but not ranked for the day\n";

void appendTable(std::string& out, const std::vector<ScoreEntry>& rows,
                 std::optional<std::int64_t> latest, std::string_view separator)
{
    // The column widths below match this header: rank 4 right-aligned, game 6, score 6, outcome 9
    // left-aligned, date 11, seed 10, and then the name unpadded.
    out += "Rank    Game  Score   Outcome    Date        Seed        Name\n";
    for (const ScoreEntry& row : rows) {
        const bool isLatest = latest && *latest == row.id;
        // The "*" counts toward the width, so the latest game at rank 1 shows as "  1*".
        out += padded(std::to_string(row.rank) + (isLatest ? "*" : ""), 4, false) + "  ";
        out += padded(std::to_string(row.id), 6, false) + "  ";
        out += padded(DigitsInThrees(row.score, separator), 6, false) + "  ";
        out += padded(std::string(outcomeWord(row.outcome)), 9, true) + "  ";
        out += padded(dateOf(row), 11, true) + " ";
        out += padded(std::to_string(row.seed), 10, true) + "  ";
        out += printableName(row.playerName) + "\n";
    }
}

std::string line(const char* label, const std::string& value)
{
    // Labels are left-aligned in 19 characters, so every value starts in the same column.
    return padded(label, 19, true) + value + "\n";
}

} // namespace

std::string printableName(std::string_view name)
{
    const auto byte = [&name](std::size_t i) { return static_cast<unsigned char>(name[i]); };
    const auto escaped = [](unsigned value) {
        char text[8];
        std::snprintf(text, sizeof text, "\\x%02x", value & 0xFFu);
        return std::string(text);
    };
    std::string out;
    // Walks one UTF-8 sequence at a time. For "\xE2\x82\xAC", lead 0xE2 gives length 3, and code
    // builds 0x2, then 0x82, then 0x20AC, which is kept.
    for (std::size_t i = 0; i < name.size();) {
        const unsigned lead = byte(i);
        // The length of a well-formed UTF-8 sequence starting here, 0 if none.
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        // A sequence that would run past the end is treated as malformed.
        if (i + length > name.size())
            length = 0;
        unsigned code = length == 1   ? lead
                        : length == 2 ? lead & 0x1Fu
                        : length == 3 ? lead & 0x0Fu
                                      : lead & 0x07u;
        // A byte that is not a continuation byte marks the sequence as malformed.
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0u) != 0x80u) {
                length = 0;
                break;
            }
            code = (code << 6) | (byte(i + k) & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        const bool wellFormed =
            length == 1 || (length == 2 && code >= 0x80) ||
            (length == 3 && code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) ||
            (length == 4 && code >= 0x10000 && code <= 0x10FFFF);
        // Only the lead byte is escaped and consumed; any stray continuation bytes after it are
        // escaped one per pass, since 0x80 to 0xBF is never a valid lead.
        if (!wellFormed) {
            out += escaped(lead);
            ++i;
        } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) {
            out += escaped(code);
            i += length;
        } else {
            out.append(name.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string clockTime(std::int64_t seconds)
{
    const bool negative = seconds < 0;
    // Takes the magnitude in unsigned arithmetic, which works even for the most negative int64.
    const std::uint64_t total =
        negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    char text[48];
    // 3723 gives "1:02:03"; below an hour the minutes are not padded, so 245 gives "4:05" and -65
    // gives "-1:05".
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
    // With no best scores a message replaces the table; the daily section is omitted entirely when
    // it is empty.
    if (best.empty()) {
        out += "No finished games yet.\n";
    } else {
        appendTable(out, best, latest, separator);
    }
    if (!daily.empty()) {
        out += "\nDaily dungeon\n\n";
        appendTable(out, daily, latest, separator);
    }
    if (anyRepeat(best))
        out += std::string("\n") + RepeatNote;
    return out;
}

std::string historyReport(const std::vector<ScoreEntry>& games, std::string_view separator)
{
    std::string out = "Gloamreach games\n\n";
    if (games.empty())
        return out + "No games yet.\n";
    const auto row = [](const std::string& game, const std::string& date,
                        const std::string& outcome, const std::string& score,
                        const std::string& seed, const std::string& replay) {
        return padded(game, 6, false) + "  " + padded(date, 11, true) + " " +
               padded(outcome, 9, true) + "  " + padded(score, 6, false) + "  " +
               padded(seed, 10, true) + "  " + replay + "\n";
    };
    // The header goes through the same lambda as the rows, so its columns line up with theirs.
    out += row("Game", "Date", "Outcome", "Score", "Seed", "Replay");
    for (const ScoreEntry& game : games)
        out += row(std::to_string(game.id), dateOf(game), std::string(outcomeWord(game.outcome)),
                   DigitsInThrees(game.score, separator), std::to_string(game.seed),
                   game.hasReplay ? "kept" : "none");
    if (anyRepeat(games))
        out += std::string("\n") + RepeatNote;
    return out;
}

std::string statisticsReport(const Statistics& stats, std::string_view separator)
{
    const auto orNone = [](const std::optional<std::string>& text) { return text.value_or("-"); };
    std::string out = "Gloamreach statistics\n\n";
    out += line("Games played", DigitsInThrees(stats.played, separator));
    out += line("Games won", DigitsInThrees(stats.won, separator));
    // Rounded to a whole percent: 0.666 gives "67 %".
    out += line("Win rate",
                std::to_string(static_cast<long long>(std::lround(stats.winRate * 100))) + " %");
    out += line("Best score",
                orNone(stats.bestScore ? std::optional(DigitsInThrees(*stats.bestScore, separator))
                                       : std::nullopt));
    // The mean is rounded to the nearest integer before its digits are grouped.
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
    // This line appears only when a reset time is known.
    if (stats.since)
        out += line("Counted since", utcDate(*stats.since));
    return out;
}

} // namespace gloam::records
