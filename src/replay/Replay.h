// A replay: everything needed to play one stored game again exactly, and to
// tell whether it was played as recorded.  The seed makes the dungeon and
// every draw; the events, each with its time since the game started, are the
// player's inputs and the window's ticks in the order the game took them;
// the check values, taken after every CheckInterval events, catch a replay
// that drifts at the event where it drifts; the outcome and score are what
// the game recorded at its end.
#pragma once

#include "core/Game.h"
#include "core/GameEvent.h"
#include "core/GameView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gloam::replay {

// The version of the file format, raised when its layout changes.
inline constexpr std::uint32_t FormatVersion = 1;
// A check value after every this many events.
inline constexpr std::uint32_t CheckInterval = 32;

struct TimedEvent {
    std::uint32_t ms = 0; // since the game started
    GameEvent event;
    bool operator==(const TimedEvent&) const = default;
};

struct Check {
    std::uint32_t events = 0; // how many events were applied before it was taken
    std::uint32_t value = 0;
    bool operator==(const Check&) const = default;
};

struct Replay {
    std::uint32_t format = FormatVersion;
    std::uint32_t rules = 0;
    std::uint32_t seed = 0;
    // "YYYY-MM-DD" when the game was that day's daily dungeon, else empty.
    std::string dailyDate;
    std::vector<TimedEvent> events;
    std::vector<Check> checks;
    GameOutcome outcome = GameOutcome::Death;
    std::int32_t score = 0;
    bool operator==(const Replay&) const = default;
};

// A digest of what the player can see of the game: the numbers of the
// state, the flags of the flow, the position once the adventure has begun
// and the monster faced.  Equal games give equal values.
std::uint32_t CheckValue(const Game& game);

// "win", "death", "timeout", "abandoned".
std::string_view OutcomeWord(GameOutcome outcome);
std::optional<GameOutcome> OutcomeFromWord(std::string_view word);

} // namespace gloam::replay
