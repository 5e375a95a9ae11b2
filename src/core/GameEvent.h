// Every input that reaches a game, in one form: the window's clicks and keys,
// its timers' ticks and its automatic pause, the simulator's script lines and
// a replay's events all become a GameEvent and go through ApplyEvent.  Each
// event also has a text form, one line of the simulator's script language
// ("key 37", "mouse 40.5 212", "tick game"), which EventText writes and
// ParseEvent reads back exactly.
#pragma once

#include "data/GameData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

class Game;

enum class EventKind : std::uint8_t {
    Start,   // the Load event: loads the game data and starts the first game
    Yes,     // the "yes" link
    No,      // the "no" link
    Exit,    // the Exit menu item or the window's close box
    NewGame, // a new game chosen from the menu
    Key,     // a key with a key code (KeyCode)
    Mouse,   // the mouse button released at a point of the window
    Fight,   // the combat buttons
    Magic,
    Potion,
    GameTick,  // the countdown's timer
    DelayTick, // the encounter's timer
    Pause,     // the player's pause and its end
    Resume,
    AutoPause, // the window's own pause while it is in the background
    AutoResume,
};

inline constexpr int EventKindCount = static_cast<int>(EventKind::AutoResume) + 1;

struct GameEvent {
    EventKind kind = EventKind::Start;
    // The key code of a Key event.
    std::int32_t key = 0;
    // The point of a Mouse event, in the window's own units.
    float x = 0;
    float y = 0;

    static GameEvent of(EventKind kind) { return GameEvent{kind, 0, 0, 0}; }
    static GameEvent keyDown(std::int32_t code) { return GameEvent{EventKind::Key, code, 0, 0}; }
    static GameEvent mouseUp(float x, float y) { return GameEvent{EventKind::Mouse, 0, x, y}; }

    bool operator==(const GameEvent&) const = default;
};

// The bounds a text form keeps to: key codes 0..MaxKeyCode, coordinates
// finite and within MaxCoordinate of 0.
inline constexpr std::int32_t MaxKeyCode = 65535;
inline constexpr float MaxCoordinate = 1e6f;

// Applies one event to the game by calling the handler the window would
// call.  Start loads gameData and returns why it was refused, if it was; the
// others ignore gameData and always return nothing.
std::optional<LoadError> ApplyEvent(Game& game, const GameEvent& event,
                                    std::string_view gameData = {});

// The event's command word ("yes", "key", "tick"...).
std::string_view EventWord(EventKind kind);

// The event as one line of the script language, without a line break.
std::string EventText(const GameEvent& event);

// Reads one line of the script language.  A line that is not an event (an
// unknown word, wrong arguments, a number out of bounds) gives an error in
// plain words; an empty line gives the error "empty command".  Lines longer
// than MaxEventLine bytes are refused unread.
struct ParsedEvent {
    std::optional<GameEvent> event;
    std::string error;
};
inline constexpr std::size_t MaxEventLine = 64 * 1024;
ParsedEvent ParseEvent(std::string_view line);

} // namespace gloam
