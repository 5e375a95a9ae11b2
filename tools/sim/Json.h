// A small JSON writer for the simulator's one-object-per-line output.  It
// places the commas itself, so callers only open, fill and close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::sim {

// Appends s to out as a JSON string literal, quotes included.  Control
// characters are escaped (CR LF becomes \r\n) and bytes that are not valid
// UTF-8 become U+FFFD, so the line is always valid JSON.
void AppendJsonString(std::string& out, std::string_view s);

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b);
    JsonWriter& value(std::int64_t n);
    JsonWriter& value(std::int32_t n) { return value(static_cast<std::int64_t>(n)); }
    JsonWriter& value(std::uint32_t n) { return value(static_cast<std::int64_t>(n)); }
    // Finite numbers with up to `decimals` places, trailing zeros dropped;
    // NaN and infinities, which JSON cannot hold, are written as null.
    JsonWriter& value(double d, int decimals = 3);
    JsonWriter& null();

    template <typename T> JsonWriter& field(std::string_view name, const T& v)
    {
        key(name);
        return value(v);
    }

    const std::string& str() const { return m_out; }
    // Hands the text over and starts afresh.
    std::string take();
    void clear();

private:
    void beforeValue();

    std::string m_out;
    // One entry per open container: whether it already holds an element.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
};

} // namespace gloam::sim
