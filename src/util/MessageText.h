// Texts assembled from pieces in a string that keeps its memory.  The game
// writes a message for nearly every event; appended into a string reused for
// each, they need no allocation once it has grown to the longest.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gloam {

namespace MessageParts {

inline void appendPart(std::string& out, std::string_view part)
{
    out.append(part);
}

// A text literal's length is known without counting it.
template <std::size_t N> void appendPart(std::string& out, const char (&literal)[N])
{
    out.append(literal, N - 1);
}

// Whole numbers in plain decimal, as std::to_string writes them.
inline void appendPart(std::string& out, std::int64_t number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

} // namespace MessageParts

// Appends each part in turn: text as it is (literals, strings and views),
// whole numbers in decimal.
template <typename... Parts> void AppendText(std::string& out, const Parts&... parts)
{
    (MessageParts::appendPart(out, parts), ...);
}

// Replaces the text with the parts, keeping the string's memory.
template <typename... Parts> void AssignText(std::string& out, const Parts&... parts)
{
    out.clear();
    AppendText(out, parts...);
}

} // namespace gloam
