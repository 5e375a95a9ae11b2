/*
 * Turns calendar dates into daily seeds and back, finds the seed of a time's UTC day, and reads
 * seeds as players type them. DailySeedAt builds on DailySeed and falls back to the first or last
 * day that DailySeed accepts.
 */
#include "util/Seeds.h"

#include <chrono>
#include <cstdio>

namespace gloam {

std::optional<std::uint32_t> DailySeed(int year, int month, int day)
{
    // The range checks first: chrono keeps only a byte of a month or a day.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 ||
        !std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
             .ok())
        return std::nullopt;
    return static_cast<std::uint32_t>(year * 10000 + month * 100 + day);
}

std::uint32_t DailySeedAt(std::int64_t time)
{
    using namespace std::chrono;
    // floor rounds negative times down, so a time just before the epoch falls on the day before
    // it, not on the epoch's own day.
    const year_month_day date{floor<days>(sys_seconds{seconds{time}})};
    // Every time a clock gives falls within years 1..9999; past them the
    // nearest day that has a seed stands in.
    const auto seed =
        DailySeed(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                  static_cast<int>(unsigned(date.day())));
    // 10101 is the seed of the first day of year 1 (1 x 10000 + 1 x 100 + 1), and 99991231 the
    // seed of the last day of year 9999.
    return seed.value_or(static_cast<int>(date.year()) < 1 ? 10101u : 99991231u);
}

std::string DailyDate(std::uint32_t dailySeed)
{
    char text[16];
    // Every 32-bit value fits the buffer: a seed that is not a date still prints as ten
    // characters, with only four digits kept for its year part.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", dailySeed / 10000 % 10000,
                  dailySeed / 100 % 100, dailySeed % 100);
    return text;
}

std::optional<std::uint32_t> ParseSeed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // The check runs after every digit, so value stays below 10 x MaxSeed + 10 and the 64-bit
        // sum never overflows; leading zeros are accepted.
        if (value > MaxSeed)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace gloam
