/*
 * Implements the byte-string routines on 1-based positions, where 0 means none. PositionOf is the
 * search most of the others build on, either stepping from match to match (CountOccurrences,
 * LastPosBefore, GetField) or resuming after an edit (ReplaceAll over ReplaceRange). Lengths pass
 * through length, which caps them so they fit the int32 position type. MidRange and ReplaceRange
 * widen to 64 bits before they add or subtract positions.
 */
#include "util/TextUtilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace gloam {

namespace {

std::int32_t length(std::string_view text)
{
    // Capped at INT32_MAX so the cast cannot wrap for a text longer than a position can count.
    return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

char foldCase(char c)
{
    // tolower needs an unsigned char value; a negative char, as bytes above 127 are where char is
    // signed, would lie outside its domain.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// PositionOf, comparing ASCII letters without regard to case.
std::int32_t positionOfIgnoringCase(std::string_view text, std::string_view pattern,
                                    std::int32_t start)
{
    if (pattern.empty())
        return 0;
    const auto from = static_cast<std::size_t>(std::max<std::int32_t>(start, 1) - 1);
    if (from >= text.size())
        return 0;
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), pattern.begin(),
                    pattern.end(), [](char a, char b) { return foldCase(a) == foldCase(b); });
    if (found == text.end())
        return 0;
    return static_cast<std::int32_t>(found - text.begin()) + 1;
}

} // namespace

std::int32_t PositionOf(std::string_view text, std::string_view pattern, std::int32_t start)
{
    if (pattern.empty())
        return 0;
    // A start below 1 is raised to 1 and then made a 0-based index; a start past the end gives 0
    // before any search is made.
    const auto from = static_cast<std::size_t>(std::max<std::int32_t>(start, 1) - 1);
    if (from >= text.size())
        return 0;
    const std::size_t found = text.find(pattern, from);
    return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found) + 1;
}

std::string GetField(std::string_view text, std::string_view delimiter, int n)
{
    if (PositionOf(text, delimiter) == 0)
        return std::string(text);
    // Step from field to field.  After the last delimiter the search finds
    // none and start wraps to 1, so the steps repeat with the number of
    // fields as period; a large n only takes its remainder.
    std::int32_t start = 1;
    bool wrapped = false;
    // Taken in 64 bits so that n - 1 cannot overflow; an n of 1 or less leaves no steps and gives
    // the first field.
    std::int64_t steps = static_cast<std::int64_t>(n) - 1;
    for (std::int64_t taken = 0; taken < steps; ++taken) {
        const std::int32_t pos = PositionOf(text, delimiter, start);
        start = pos == 0 ? 1 : pos + length(delimiter);
        if (pos == 0) {
            wrapped = true;
            // At the first wrap, taken + 1 steps have brought start back to 1, so the remaining
            // steps are cut to their remainder for that cycle. For "a,b,c" and n 5 the wrap comes
            // at taken 2, steps becomes 3 + 1 % 3 = 4, and the result is "b"; n 4 gives "a", and n
            // 6 gives the empty text.
            steps = taken + 1 + (steps - taken - 1) % (taken + 1);
        }
    }
    // No delimiter after start: this is the last field (n is the number of
    // delimiters + 1), taken to the end -- unless the stepping wrapped round
    // onto it, which asks for a field past the last and gives nothing.
    const std::int32_t pos = PositionOf(text, delimiter, start);
    if (pos == 0)
        return wrapped ? std::string() : MidRange(text, start, length(text));
    return MidRange(text, start, pos - 1);
}

std::int32_t CountOccurrences(std::string_view text, std::string_view pattern)
{
    std::int32_t count = 0;
    for (std::int32_t pos = PositionOf(text, pattern); pos != 0;
         pos = PositionOf(text, pattern, pos + 1))
        ++count;
    return count;
}

std::string MidRange(std::string_view text, std::int32_t from, std::int32_t to)
{
    const std::int64_t first = std::max<std::int64_t>(from, 1);
    // 64-bit bounds keep last - first + 1 from overflowing for extreme values of from and to.
    const std::int64_t last = std::min<std::int64_t>(to, length(text));
    if (last < first)
        return {};
    return std::string(text.substr(static_cast<std::size_t>(first - 1),
                                   static_cast<std::size_t>(last - first + 1)));
}

std::string TrimAtNul(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

std::string ReplaceRange(std::string_view text, std::int32_t from, std::int32_t to,
                         std::string_view insert)
{
    const auto keepBefore = static_cast<std::size_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(from) - 1, 0, length(text)));
    // to, a 1-based last position, is also the 0-based index of the first byte kept after it:
    // "abcdef" with from 2, to 4 and "X" gives "aXef".
    const auto resumeAt = static_cast<std::size_t>(std::clamp<std::int64_t>(to, 0, length(text)));
    std::string result(text.substr(0, keepBefore));
    result += insert;
    result += text.substr(resumeAt);
    return result;
}

std::int32_t LastPosBefore(std::string_view text, std::string_view pattern, std::int32_t limit)
{
    std::int32_t last = 0;
    // Positions come in ascending order, so the loop stops at the first one at or past limit.
    for (std::int32_t pos = PositionOf(text, pattern); pos != 0 && pos < limit;
         pos = PositionOf(text, pattern, pos + 1))
        last = pos;
    return last;
}

std::int32_t LastPos(std::string_view text, std::string_view pattern)
{
    // Without this guard, rfind would find an empty pattern at the end of the text.
    if (pattern.empty() || pattern.size() > text.size())
        return 0;
    const std::size_t found = text.rfind(pattern);
    return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found) + 1;
}

std::string RemoveCharacters(std::string_view text, std::string_view set)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (set.find(c) == std::string_view::npos)
            result += c;
    return result;
}

std::string Quote(std::string_view text)
{
    const bool opens = !text.empty() && text.front() == '"';
    const bool closes = !text.empty() && text.back() == '"';
    std::string result;
    if (!opens)
        result += '"';
    result += text;
    if (!closes)
        result += '"';
    return result;
}

std::string Unquote(std::string_view text)
{
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::string(text);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       bool matchCase)
{
    std::string result(text);
    if (find.empty())
        return result;
    std::int32_t pos = 1;
    for (;;) {
        const std::int32_t match =
            matchCase ? PositionOf(result, find, pos) : positionOfIgnoringCase(result, find, pos);
        if (match == 0)
            return result;
        result = ReplaceRange(result, match, match + length(find) - 1, replacement);
        // match is the position of the first inserted byte, so this is the position just after the
        // insertion. For example, "aaa" with "a" replaced by "ba" gives "bababa", with searches
        // starting at 1, 3, 5 and 7.
        pos = match + length(replacement);
    }
}

std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string DigitsInThrees(std::int64_t value, std::string_view separator,
                           std::string_view negativeSign)
{
    // The magnitude taken unsigned, so that the most negative value has one.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string grouped(value < 0 ? negativeSign : std::string_view());
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits from it to the
        // end. 1234567 has seven digits, so separators come before its second and fifth digits:
        // "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int64_t n = 0;
    // from_chars accepts a leading minus but no blanks; a value outside int64 gives an error code,
    // and the end check rejects anything left after the digits.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

} // namespace gloam
