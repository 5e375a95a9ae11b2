// What a rule tells when it has run: the message for the panel and the sound
// that goes with it.  The rules return these; the game passes them on to the
// window in its own order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gloam {

enum class SoundName { Begin, Move, NoMove, Trap, Hit, Kill, Magic, Potion, Special, End };

// The sound's name as the game knows it ("begin", "nomove", ...), which is
// also the name of its sound file.
std::string_view SoundNameText(SoundName sound);

// A message for the panel.  The text is a literal, a row of the game data or
// the text the rule was handed to write into, so it lives at least until the
// next rule runs.  Icon 0 is no icon.
struct Message {
    std::string_view text;
    std::array<std::int32_t, 3> icons{};
};

// The sound of an event, or none.
using Sound = std::optional<SoundName>;

// A rule's whole report when it ends in one message.
struct Outcome {
    Sound sound;
    Message message;
};

} // namespace gloam
