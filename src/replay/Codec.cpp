/*
 * Turns a Replay into three written forms and reads each one back into either a Replay or a
 * Refusal. The stored form is a binary payload built by a Writer and parsed by a Reader, preceded
 * by one mark byte that says whether a zlib deflate stream follows. The share line is those stored
 * bytes in base64url after a prefix. The text form is a header line and then one line per event or
 * check. Each reader caps input size and counts before it allocates and range-checks every number;
 * a replay of another rules version gives OtherRules, and any other refusal is NotReadable.
 */
#include "replay/Codec.h"

#include "core/RulesVersion.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace gloam::replay {

namespace {

// Every payload opens with these four bytes. The two stored forms are told apart by RawMark or
// ZlibMark, one byte earlier.
constexpr std::string_view BinaryMagic = "GLRP";
constexpr char RawMark = 'R';
constexpr char ZlibMark = 'Z';

Refusal unreadable(std::string why)
{
    return {Refusal::Kind::NotReadable, std::move(why)};
}

// A rules mismatch is the only refusal of kind OtherRules. A format mismatch goes through
// otherFormat and unreadable, so it is reported as NotReadable.
Refusal otherRules(std::uint64_t rules)
{
    return {Refusal::Kind::OtherRules, "recorded under rules version " + std::to_string(rules) +
                                           ", and this program plays rules version " +
                                           std::to_string(RulesVersion) +
                                           ": it cannot be played back here"};
}

std::string otherFormat(std::uint64_t format)
{
    return "a replay of format version " + std::to_string(format) +
           ", and this program reads format version " + std::to_string(FormatVersion);
}

// Accepts no date at all, or the shape dddd-dd-dd with digits everywhere except positions 4 and 7.
// Month and day ranges are not checked, so any digits pass.
bool validDate(std::string_view date)
{
    if (date.empty())
        return true;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    for (std::size_t i = 0; i < date.size(); ++i)
        if (i != 4 && i != 7 && (date[i] < '0' || date[i] > '9'))
            return false;
    return true;
}

// Keys must lie in 0..MaxKeyCode. Mouse coordinates must be finite and no farther than
// MaxCoordinate from zero. Every other kind carries nothing to check.
bool validEvent(const GameEvent& e)
{
    if (e.kind == EventKind::Key)
        return e.key >= 0 && e.key <= MaxKeyCode;
    if (e.kind == EventKind::Mouse)
        return std::isfinite(e.x) && std::isfinite(e.y) && std::fabs(e.x) <= MaxCoordinate &&
               std::fabs(e.y) <= MaxCoordinate;
    return true;
}

// --- the stored bytes ---

class Writer {
public:
    void byte(std::uint8_t b) { m_bytes.push_back(static_cast<char>(b)); }
    // Base 128, low bits first: each byte holds seven bits and has its top bit set on every byte
    // but the last. For example, 300 becomes 0xAC 0x02, and any value below 128 takes one byte.
    void varint(std::uint64_t n)
    {
        while (n >= 0x80) {
            byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        byte(static_cast<std::uint8_t>(n));
    }
    // Zigzag mapping, so small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2, 3. For
    // negative n, n >> 63 is all ones and flips every bit of the doubled value.
    void signedVarint(std::int64_t n)
    {
        varint((static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
    }
    // Four bytes, least significant first, in the order Reader::word reassembles them.
    void word(std::uint32_t n)
    {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(n >> (8 * i)));
    }
    void text(std::string_view s) { m_bytes.append(s); }
    // Moves the buffer out, which leaves this Writer empty.
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads the Writer's encodings from a view it does not own, so the bytes must outlive the Reader.
// A read past the end sets a sticky failure flag and returns zero or an empty view. A caller can
// therefore read a run of fields and test failed() once.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool failed() const { return m_failed; }
    std::size_t left() const { return m_bytes.size() - m_at; }
    std::uint8_t byte()
    {
        if (m_at >= m_bytes.size()) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    // Reads at most ten bytes, which is enough for 64 bits; a continuation bit on the tenth byte
    // sets the failure flag. On a short read it returns the bits gathered so far, with the flag
    // set.
    std::uint64_t varint()
    {
        std::uint64_t n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            n |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            // When byte() runs out it returns 0, whose clear top bit also ends the loop.
            if ((b & 0x80) == 0 || m_failed)
                return n;
        }
        m_failed = true;
        return 0;
    }
    // Undoes the zigzag. For example, 3 gives 1 ^ -1, which is -2.
    std::int64_t signedVarint()
    {
        const std::uint64_t n = varint();
        return static_cast<std::int64_t>(n >> 1) ^ -static_cast<std::int64_t>(n & 1);
    }
    std::uint32_t word()
    {
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return n;
    }
    std::string_view text(std::size_t n)
    {
        // Nothing is consumed when n exceeds what is left.
        if (n > left()) {
            m_failed = true;
            return {};
        }
        const std::string_view s = m_bytes.substr(m_at, n);
        m_at += n;
        return s;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

// Writes the header fields in a fixed order, then all events, then all checks. Both counts come
// before either list, so the reader can bound them against the bytes left. Event times are stored
// as differences from the previous event, and check positions as differences from the previous
// check, which keeps most varints to one byte.
std::string encodePayload(const Replay& r)
{
    Writer w;
    w.text(BinaryMagic);
    w.varint(r.format);
    w.varint(r.rules);
    w.varint(r.seed);
    w.byte(static_cast<std::uint8_t>(r.outcome));
    w.signedVarint(r.score);
    w.byte(static_cast<std::uint8_t>(r.dailyDate.size()));
    w.text(r.dailyDate);
    w.varint(r.events.size());
    w.varint(r.checks.size());
    std::uint32_t time = 0;
    for (const TimedEvent& t : r.events) {
        w.byte(static_cast<std::uint8_t>(t.event.kind));
        // Example: events at 1000 and 1250 ms store deltas of 1000 and 250.
        w.varint(t.ms - time);
        time = t.ms;
        // Event kinds other than Key and Mouse store only their kind byte and time delta.
        if (t.event.kind == EventKind::Key) {
            w.varint(static_cast<std::uint32_t>(t.event.key));
        } else if (t.event.kind == EventKind::Mouse) {
            // Floats are stored as their raw bits, so they read back bit for bit.
            w.word(std::bit_cast<std::uint32_t>(t.event.x));
            w.word(std::bit_cast<std::uint32_t>(t.event.y));
        }
    }
    std::uint32_t at = 0;
    for (const Check& c : r.checks) {
        // Example: checks at 32 and 64 events store steps of 32 and 32.
        w.varint(c.events - at);
        at = c.events;
        w.word(c.value);
    }
    return w.take();
}

// Checks the magic first, then the format and rules versions, so that a replay of another version
// is named as such rather than called damaged. A short read at those points falls through to the
// single cut-short test further down.
Decoded decodePayload(std::string_view bytes)
{
    Reader in(bytes);
    if (in.text(BinaryMagic.size()) != BinaryMagic)
        return unreadable("not a replay");
    Replay r;
    const std::uint64_t format = in.varint();
    if (!in.failed() && format != FormatVersion)
        return unreadable(otherFormat(format));
    const std::uint64_t rules = in.varint();
    if (!in.failed() && rules != RulesVersion)
        return otherRules(rules);
    r.rules = RulesVersion;
    const std::uint64_t seed = in.varint();
    const std::uint8_t outcome = in.byte();
    const std::int64_t score = in.signedVarint();
    r.dailyDate = std::string(in.text(in.byte()));
    const std::uint64_t events = in.varint();
    const std::uint64_t checks = in.varint();
    if (in.failed())
        return unreadable("the replay is cut short");
    // Each wide field is range-checked before it is narrowed below. Outcome bytes above
    // Abandoned's value are refused.
    if (seed > UINT32_MAX || outcome > static_cast<std::uint8_t>(GameOutcome::Abandoned) ||
        score < INT32_MIN || score > INT32_MAX || !validDate(r.dailyDate))
        return unreadable("the replay's header is damaged");
    // Every event takes at least two bytes and every check five: a count the
    // bytes cannot hold is damage, found before anything is reserved.
    if (events > MaxEvents || checks > MaxEvents)
        return unreadable("more events than any game has: not a replay");
    // MaxEvents bounds both counts first, so this sum stays far from overflow. Example: 2 events
    // and 1 check need at least 9 bytes left.
    if (events * 2 + checks * 5 > in.left())
        return unreadable("the replay is cut short");
    r.seed = static_cast<std::uint32_t>(seed);
    r.outcome = static_cast<GameOutcome>(outcome);
    r.score = static_cast<std::int32_t>(score);
    r.events.reserve(events);
    // The sum is kept in 64 bits, so a run of large deltas reaches the UINT32_MAX test instead of
    // wrapping.
    std::uint64_t time = 0;
    for (std::uint64_t i = 0; i < events && !in.failed(); ++i) {
        TimedEvent t;
        const std::uint8_t kind = in.byte();
        time += in.varint();
        // The kind is checked before any of its payload is read, so an unknown kind stops decoding
        // here.
        if (kind >= EventKindCount || time > UINT32_MAX)
            return unreadable("event " + std::to_string(i + 1) + " is damaged");
        t.ms = static_cast<std::uint32_t>(time);
        t.event.kind = static_cast<EventKind>(kind);
        if (t.event.kind == EventKind::Key) {
            const std::uint64_t key = in.varint();
            // A key above MaxKeyCode becomes -1, which validEvent then refuses.
            t.event.key =
                key <= static_cast<std::uint64_t>(MaxKeyCode) ? static_cast<int>(key) : -1;
        } else if (t.event.kind == EventKind::Mouse) {
            t.event.x = std::bit_cast<float>(in.word());
            t.event.y = std::bit_cast<float>(in.word());
        }
        if (!validEvent(t.event))
            return unreadable("event " + std::to_string(i + 1) + " is damaged");
        r.events.push_back(t);
    }
    std::uint64_t at = 0;
    // Positions accumulate the way times do: steps of 32 and 32 give checks at 32 and 64. A check
    // may sit at 0 or at the final event count, but never beyond it.
    for (std::uint64_t i = 0; i < checks && !in.failed(); ++i) {
        const std::uint64_t step = in.varint();
        at += step;
        const std::uint32_t value = in.word();
        // Each check after more events than the one before it.
        if (at > events || (i > 0 && step == 0))
            return unreadable("a check value is damaged");
        r.checks.push_back({static_cast<std::uint32_t>(at), value});
    }
    // Both loops stop as soon as a read fails, and this single test reports the failure.
    if (in.failed())
        return unreadable("the replay is cut short");
    // Leftover bytes mean the counts do not match the data, so the whole input is refused.
    if (in.left() != 0)
        return unreadable("the replay has bytes after its end");
    return r;
}

// --- base64url, without padding ---

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Standard base64 bit packing with the URL alphabet and no '=' padding. Three bytes give four
// characters, one byte gives two, and two bytes give three. Example: 'M' (0x4D) gives 'T' from its
// top six bits, then 'Q' from its last two bits shifted up with zeros.
std::string toBase64Url(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        // Only the low bits not yet emitted matter, and bits never exceeds 13 here, so older bits
        // shifting out of the 32-bit buffer are harmless.
        buffer = (buffer << 8) | static_cast<std::uint8_t>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += Alphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0)
        out += Alphabet[(buffer << (6 - bits)) & 63];
    return out;
}

// Any character outside the alphabet, including '=' and whitespace, refuses the whole text. Bits
// left over after the last full byte are dropped, so two characters yield one byte and three yield
// two.
std::optional<std::string> fromBase64Url(std::string_view text)
{
    // The lookup table is built on each call: -1 for every byte value, then each alphabet
    // character's index.
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        value[static_cast<std::uint8_t>(Alphabet[i])] = static_cast<int>(i);
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = value[static_cast<std::uint8_t>(c)];
        if (v < 0)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

// --- the text form ---

std::vector<std::string_view> words(std::string_view line)
{
    // Splits on spaces only. A run of spaces counts as one, and leading or trailing spaces give no
    // empty word; tabs stay inside words.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Parses the whole text in the given base. Empty text, a leading '+', any trailing character or a
// value outside Number's range gives nullopt, and for unsigned types from_chars also refuses '-'.
template <typename Number> std::optional<Number> number(std::string_view text, int base = 10)
{
    Number n{};
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n, base);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// Always eight lowercase hex digits, zero-padded on the left: 0x1f gives 0000001f.
std::string hex8(std::uint32_t value)
{
    std::array<char, 9> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + 8, value, 16);
    const std::string digits(buffer.data(), result.ptr);
    return std::string(8 - digits.size(), '0') + digits;
}

// A replay is a few kilobytes at most before compression: a small window
// and little memory compress it as well as zlib's defaults do, at a
// fraction of their cost to set up for every game.
constexpr int WindowBits = 12;
// Level 4 on zlib's scale of 1 to 9, paired with the 4 KiB window that WindowBits 12 selects.
constexpr int MemoryLevel = 4;

// Deflates in one call with Z_FINISH, into a buffer sized by deflateBound for this input and these
// settings. Any result other than Z_STREAM_END yields nullopt. A positive WindowBits gives zlib's
// wrapped format, which is the format uncompress reads in DecodeStored.
std::optional<std::string> compressed(std::string_view payload)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, WindowBits, MemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string packed(deflateBound(&stream, static_cast<uLong>(payload.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.data()));
    stream.avail_in = static_cast<uInt>(payload.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&stream, Z_FINISH);
    // Trimmed to the bytes actually written before the stream is released.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return packed;
}

} // namespace

// Writes one mark byte, then either the payload as it is, or the payload's length as a varint
// followed by the deflate stream. Payloads of MaxReplayBytes or more are never offered to zlib.
std::string EncodeStored(const Replay& replay)
{
    const std::string payload = encodePayload(replay);
    const std::optional<std::string> packed =
        payload.size() < MaxReplayBytes ? compressed(payload) : std::nullopt;
    Writer w;
    // Compressed only when that pays for the length it must carry.
    if (packed && packed->size() + 4 < payload.size()) {
        // Example: a 1000-byte payload that packs to 400 bytes is stored with the Z mark. A
        // 20-byte payload that packs to 18 stays raw, since 18 + 4 = 22 is not below 20.
        w.byte(static_cast<std::uint8_t>(ZlibMark));
        w.varint(payload.size());
        w.text(*packed);
    } else {
        w.byte(static_cast<std::uint8_t>(RawMark));
        w.text(payload);
    }
    return w.take();
}

// The size cap is tested before anything else is examined. For the Z form, the recorded length,
// itself capped, sizes the output buffer, and the result must fill it exactly, so a length that
// disagrees with the stream is refused.
Decoded DecodeStored(std::string_view bytes)
{
    if (bytes.size() > MaxReplayBytes)
        return unreadable("larger than any replay: not read");
    if (bytes.empty())
        return unreadable("empty: not a replay");
    if (bytes.front() == RawMark)
        return decodePayload(bytes.substr(1));
    if (bytes.front() != ZlibMark)
        return unreadable("not a replay");
    Reader in(bytes.substr(1));
    const std::uint64_t size = in.varint();
    if (in.failed() || size > MaxReplayBytes)
        return unreadable("not a replay, or a damaged one");
    // The deflate data is everything after the length varint, located from the Reader's remaining
    // count.
    const std::string_view packed = bytes.substr(bytes.size() - in.left());
    std::string payload(size, '\0');
    uLongf unpacked = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(payload.data()), &unpacked,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        unpacked != size)
        return unreadable("a damaged or cut short replay");
    return decodePayload(payload);
}

// Writes the header words in the order and count ReadText expects, with '-' for no daily date. A
// check with events == i goes before event i, that is, after i events, and the loop runs to i ==
// size to emit checks after the last event. With checks at 0 and 32, "check 0" precedes the first
// event line and "check 32" follows the 32nd.
std::string WriteText(const Replay& r)
{
    std::string out(TextMagic);
    out += ' ' + std::to_string(r.format) + " rules " + std::to_string(r.rules) + " seed " +
           std::to_string(r.seed) + " daily " + (r.dailyDate.empty() ? "-" : r.dailyDate) +
           " outcome " + std::string(OutcomeWord(r.outcome)) + " score " + std::to_string(r.score) +
           " events " + std::to_string(r.events.size()) + '\n';
    std::size_t check = 0;
    for (std::size_t i = 0; i <= r.events.size(); ++i) {
        while (check < r.checks.size() && r.checks[check].events <= i) {
            if (r.checks[check].events == i)
                out += "check " + std::to_string(i) + ' ' + hex8(r.checks[check].value) + '\n';
            ++check;
        }
        if (i < r.events.size())
            out += std::to_string(r.events[i].ms) + ' ' + EventText(r.events[i].event) + '\n';
    }
    return out;
}

// Requires the header line first, then reads check and event lines in order. The header's event
// count caps the events read and must be met exactly.
Decoded ReadText(std::string_view text)
{
    if (text.size() > MaxReplayBytes)
        return unreadable("larger than any replay: not read");
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    // Yields the next line without its '\n' or a trailing '\r', and counts it for error messages.
    // Text that ends in '\n' gives no empty last line.
    const auto nextLine = [&](std::string_view& line) {
        if (at >= text.size())
            return false;
        const std::size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNumber;
        return true;
    };
    const auto where = [&] { return "line " + std::to_string(lineNumber) + ": "; };

    std::string_view line;
    if (!nextLine(line) || !line.starts_with(TextMagic))
        return unreadable("not a replay: the first line does not begin with " +
                          std::string(TextMagic));
    if (line.size() > MaxTextLine)
        return unreadable("line 1 is longer than " + std::to_string(MaxTextLine) +
                          " characters: not a replay");
    // Header words by position: 0 is the magic and 1 the format, then name-value pairs at 2/3
    // through 12/13, fourteen words in all.
    const auto head = words(line);
    const std::optional<std::uint32_t> format =
        head.size() > 1 ? number<std::uint32_t>(head[1]) : std::nullopt;
    if (!format)
        return unreadable("line 1: the format version is missing");
    if (*format != FormatVersion)
        return unreadable(otherFormat(*format));
    // Returns an empty view when the word at index is not the expected name or its value is
    // missing. number then fails on that empty view.
    const auto field = [&](std::size_t index, std::string_view name) -> std::string_view {
        if (head.size() <= index + 1 || head[index] != name)
            return {};
        return head[index + 1];
    };
    // Format and rules are judged before the other fields, so a replay of another version is named
    // even when the rest of its header would not parse.
    const auto rules = number<std::uint64_t>(field(2, "rules"));
    if (!rules)
        return unreadable("line 1: the rules version is missing");
    if (*rules != RulesVersion)
        return otherRules(*rules);
    Replay r;
    r.rules = RulesVersion;
    const auto seed = number<std::uint32_t>(field(4, "seed"));
    const std::string_view daily = field(6, "daily");
    const auto outcome = OutcomeFromWord(field(8, "outcome"));
    const auto score = number<std::int32_t>(field(10, "score"));
    const auto events = number<std::size_t>(field(12, "events"));
    // daily must be '-' or a full date. The empty test catches a missing field, because validDate
    // would accept an empty string.
    if (!seed || daily.empty() || (daily != "-" && !validDate(daily)) || !outcome || !score ||
        !events || head.size() != 14)
        return unreadable("line 1: the header is damaged");
    if (*events > MaxEvents)
        return unreadable("more events than any game has: not a replay");
    r.seed = *seed;
    r.dailyDate = daily == "-" ? std::string() : std::string(daily);
    r.outcome = *outcome;
    r.score = *score;

    while (nextLine(line)) {
        if (line.size() > MaxTextLine)
            return unreadable(where() + "longer than " + std::to_string(MaxTextLine) +
                              " characters");
        if (line.empty())
            continue;
        const auto parts = words(line);
        // A check line must name exactly the number of events read so far, and its count must
        // exceed the previous check's.
        if (parts.size() == 3 && parts[0] == "check") {
            const auto count = number<std::uint32_t>(parts[1]);
            const auto value =
                parts[2].size() == 8 ? number<std::uint32_t>(parts[2], 16) : std::nullopt;
            if (!count || !value || *count != r.events.size() ||
                (!r.checks.empty() && r.checks.back().events >= *count))
                return unreadable(where() + "a damaged check value");
            r.checks.push_back({*count, *value});
            continue;
        }
        // Any other line is an event: the time comes before the first space, and the rest goes to
        // ParseEvent.
        const std::size_t space = line.find(' ');
        const auto ms = number<std::uint32_t>(line.substr(0, space));
        if (!ms || space == std::string_view::npos)
            return unreadable(where() + "not an event with its time");
        // Equal times are allowed; only a time earlier than the previous event's is refused.
        if (!r.events.empty() && *ms < r.events.back().ms)
            return unreadable(where() + "an event earlier than the one before it");
        const ParsedEvent parsed = ParseEvent(line.substr(space + 1));
        if (!parsed.event)
            return unreadable(where() + parsed.error);
        // Tested after parsing, so a malformed event line reports its own error in preference to
        // the count overflow.
        if (r.events.size() >= *events)
            return unreadable(where() + "more events than the header says");
        r.events.push_back({*ms, *parsed.event});
    }
    if (r.events.size() != *events)
        return unreadable("cut short: " + std::to_string(r.events.size()) + " of " +
                          std::to_string(*events) + " events");
    return r;
}

std::string ShareLine(const Replay& replay)
{
    // The stored bytes are encoded with their mark byte included, so a share line decodes back
    // through DecodeStored.
    return std::string(SharePrefix) + toBase64Url(EncodeStored(replay));
}

// Trims blanks at both ends first. The size test estimates the decoded length as three bytes per
// four characters before decoding: for example, 8 characters count as 6 bytes. Oversize text is
// therefore refused without allocating.
Decoded ReadShareLine(std::string_view line)
{
    while (!line.empty() && std::strchr(" \t\r\n", line.front()))
        line.remove_prefix(1);
    while (!line.empty() && std::strchr(" \t\r\n", line.back()))
        line.remove_suffix(1);
    if (!line.starts_with(SharePrefix))
        return unreadable("not a share line");
    line.remove_prefix(SharePrefix.size());
    if (line.size() / 4 * 3 > MaxReplayBytes)
        return unreadable("larger than any replay: not read");
    const auto bytes = fromBase64Url(line);
    if (!bytes)
        return unreadable("a damaged share line: it holds characters a share line has not");
    return DecodeStored(*bytes);
}

Decoded ReadAnyForm(std::string_view content)
{
    if (content.size() > MaxReplayBytes)
        return unreadable("larger than any replay: not read");
    // The text form must start at the very first byte, a share line may follow blanks, and stored
    // bytes are recognised by their mark byte alone.
    if (content.starts_with(TextMagic))
        return ReadText(content);
    std::size_t first = 0;
    // The content[first] test stops at a NUL byte, which strchr would otherwise match as its
    // terminator and skip as a blank.
    while (first < content.size() && std::strchr(" \t\r\n", content[first]) && content[first])
        ++first;
    if (content.substr(first).starts_with(SharePrefix))
        return ReadShareLine(content);
    if (!content.empty() && (content.front() == RawMark || content.front() == ZlibMark))
        return DecodeStored(content);
    return unreadable("not a replay");
}

} // namespace gloam::replay
