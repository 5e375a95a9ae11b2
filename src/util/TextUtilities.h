// Text routines of the utility module.  Texts are byte strings (the game's
// texts are Windows-1252); positions are 1-based and lengths count bytes.
// Searches compare exactly unless a routine says otherwise.  No routine
// reports an error: positions outside the text are clamped to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

// Position of the first occurrence of pattern that starts at or after start
// (start below 1 counts as 1); 0 when there is none.  An empty pattern never
// occurs, so loops that step from match to match always end.
std::int32_t PositionOf(std::string_view text, std::string_view pattern, std::int32_t start = 1);

// The n-th field of text split at delimiter, exactly as it stands (blanks
// kept).  A text without the delimiter is returned whole for any n; n of 1
// or less gives the first field; an n past the last field wraps round to the
// first field, or gives the empty text when the wrap lands on the last one.
std::string GetField(std::string_view text, std::string_view delimiter, int n);

// How often pattern occurs in text, overlapping occurrences included
// ("aaa" holds "aa" twice).  0 for an empty text or an empty pattern.
std::int32_t CountOccurrences(std::string_view text, std::string_view pattern);

// The characters at positions from through to that exist in text; empty when
// to < from.
std::string MidRange(std::string_view text, std::int32_t from, std::int32_t to);

// The text before its first NUL character; the whole text if it has none.
std::string TrimAtNul(std::string_view text);

// The first from - 1 characters of text, then insert, then the characters
// after position to.
std::string ReplaceRange(std::string_view text, std::int32_t from, std::int32_t to,
                         std::string_view insert);

// Position of the last occurrence of pattern that starts before position
// limit, overlapping occurrences included; 0 when there is none.
std::int32_t LastPosBefore(std::string_view text, std::string_view pattern, std::int32_t limit);

// Position of the last occurrence of pattern; 0 when there is none.
std::int32_t LastPos(std::string_view text, std::string_view pattern);

// The characters of text, in their order, that do not occur in set.
std::string RemoveCharacters(std::string_view text, std::string_view set);

// Text with a double quote added at the start unless it starts with one and
// at the end unless it ends with one (both judged before adding), so the
// empty text gives "" and a lone quote stays as it is.
std::string Quote(std::string_view text);

// Text with one double quote taken off the start and one off the end, where
// present; a lone double quote gives the empty text.
std::string Unquote(std::string_view text);

// Every occurrence of find replaced by replacement.  Each search resumes just
// after the inserted text, so a replacement that contains find is never
// searched again and the routine always ends.  Without matchCase the search
// ignores the case of ASCII letters.  An empty find changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       bool matchCase);

// Text without blanks at either end; only the blank character counts.
std::string TrimBlanks(std::string_view text);

// A whole number with its digits grouped in threes, separator between the
// groups and negativeSign in front of a negative one: "9,375", "-1,200".
// Every value has its text, the most negative one included.
std::string DigitsInThrees(std::int64_t value, std::string_view separator = ",",
                           std::string_view negativeSign = "-");

// A whole decimal number as a script or replay line writes it: an optional
// minus sign and digits, nothing else (no plus sign, no blanks); empty when
// text is anything else or does not fit.
std::optional<std::int64_t> ParseInteger(std::string_view text);

} // namespace gloam
