/*
 * Turns values into compact JSON text. AppendJsonString quotes and escapes a byte string, passing
 * valid UTF-8 through and replacing each invalid byte. JsonWriter appends keys, values and
 * containers to one buffer. It keeps a stack of per-container flags so that beforeValue, called
 * before every key, value and container opener, can insert the separating comma. A key sets a flag
 * that makes the value after it skip that step. The caller must balance and match begin and end
 * calls.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace gloam::sim {

namespace {

// Length of the valid UTF-8 sequence that starts at s[i], or 0 if none does.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t code = 0;
    // 0xC0 and 0xC1 are left out because they can only start an overlong two-byte form, and leads
    // above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        // min is the smallest code point that needs this many bytes; anything below it is an
        // overlong encoding.
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    // Each continuation byte must have the form 10xxxxxx, and its low six bits are shifted in. For
    // example, E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Surrogate code points fit the three-byte form but are not valid UTF-8 scalar values.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < min || code > 0x10FFFF || surrogate)
        return 0;
    return length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view s)
{
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(s, i);
            // Only the one bad byte is replaced and scanning resumes at the next, so each byte of
            // a broken or truncated sequence becomes its own U+FFFD.
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(s.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::beforeValue()
{
    // A value right after a key follows the colon, so no comma is written; the key already marked
    // the container as non-empty.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // At top level the stack is empty and no comma is written, so successive top-level values run
    // together unless take or clear comes between them.
    if (!m_hasElement.empty()) {
        if (m_hasElement.back())
            m_out += ',';
        m_hasElement.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    m_out += '}';
    m_hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    m_out += ']';
    m_hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    beforeValue();
    AppendJsonString(m_out, name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s)
{
    beforeValue();
    AppendJsonString(m_out, s);
    return *this;
}

JsonWriter& JsonWriter::value(bool b)
{
    beforeValue();
    m_out += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t n)
{
    beforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    // 24 bytes hold the 20 characters of the most negative int64.
    m_out.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(double d, int decimals)
{
    if (!std::isfinite(d))
        return null();
    beforeValue();
    // Fixed notation of the largest double takes 309 digits before the point.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, decimals);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Trimming runs only when a point is present, so integral text such as "100" from zero
    // decimals keeps its zeros. For example, 2.5 prints "2.500" and becomes "2.5", and 3.0 becomes
    // "3".
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0')
            text.remove_suffix(1);
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    // A small negative value that rounds to zero prints as "-0.000", trims to "-0" and is written
    // as 0.
    if (text == "-0")
        text = "0";
    m_out.append(text);
    return *this;
}

JsonWriter& JsonWriter::null()
{
    beforeValue();
    m_out += "null";
    return *this;
}

std::string JsonWriter::take()
{
    // Moving the buffer out and then clearing leaves the writer ready for a new top-level value
    // with an empty stack.
    std::string out = std::move(m_out);
    clear();
    return out;
}

void JsonWriter::clear()
{
    m_out.clear();
    m_hasElement.clear();
    m_afterKey = false;
}

} // namespace gloam::sim
