// A replay's three written forms.
//
//  - Stored: compact bytes kept with the game in the score store, compressed
//    with zlib when that makes them smaller.
//  - Text: what --export-replay writes, a header line and then one event a
//    line in the simulator's script language with its time, the check values
//    between them:
//        gloamreach-replay 1 rules 1 seed 1234 daily - outcome win score 8100 events 2
//        0 no
//        1000 tick game
//        check 32 9f3c01aa
//  - Share line: the stored bytes as one line of URL-safe text, "GLR1." and
//    then base64url, for pasting wherever a file is accepted.
//
// Reading is safe on any input: limits on size and counts, every number
// checked, and an answer in plain words for what is not a replay.
#pragma once

#include "replay/Replay.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace gloam::replay {

// The most events one replay holds; a game of ten minutes has a few
// thousand.
inline constexpr std::size_t MaxEvents = 400'000;
// The largest input read as a replay, in any form.
inline constexpr std::size_t MaxReplayBytes = 16u << 20;
// The longest line of the text form.
inline constexpr std::size_t MaxTextLine = 200;

inline constexpr std::string_view TextMagic = "gloamreach-replay";
inline constexpr std::string_view SharePrefix = "GLR1.";

// Why a text or bytes are no replay this program plays.
struct Refusal {
    enum class Kind {
        NotReadable, // not a replay, damaged or truncated
        OtherRules,  // a replay of another rules version
    };
    Kind kind = Kind::NotReadable;
    std::string why;
};

using Decoded = std::variant<Replay, Refusal>;

std::string EncodeStored(const Replay& replay);
Decoded DecodeStored(std::string_view bytes);

std::string WriteText(const Replay& replay);
Decoded ReadText(std::string_view text);

std::string ShareLine(const Replay& replay);
Decoded ReadShareLine(std::string_view line);

// Reads whichever form content is in: the text form, a share line (leading
// and trailing blanks allowed) or the stored bytes.
Decoded ReadAnyForm(std::string_view content);

} // namespace gloam::replay
