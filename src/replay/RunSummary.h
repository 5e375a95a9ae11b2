// What happened in one stored game, found by playing its replay through the
// rules: the rooms walked in order, the dungeon as the player came to know
// it, where monsters fell, traps were sprung and the treasure, the key and
// the map were found, the exit, and the end with its score.  Nothing of it is
// stored; every summary is worked out again from the replay.
#pragma once

#include "data/GameEnd.h"
#include "replay/Replay.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gloam::replay {

// A cell of the 5 x 5 dungeon, both 1..5 (column west to east).
struct Place {
    std::int32_t row = 0;
    std::int32_t column = 0;
    bool operator==(const Place&) const = default;
};

// A cell as the player knew it when the game ended.
struct KnownCell {
    bool visited = false;
    // The room type, known once the cell was visited (-1 before).
    std::int32_t room = -1;
    std::string roomName;
    std::int32_t roomIcon = 0;
    // Treasure the map showed in the cell while the player held it.
    bool treasureOnMap = false;
};

struct Kill {
    Place place;
    std::int32_t level = 0;
    std::int32_t kind = 0;
    std::string name;
};

// A search that turned up treasure: how many of the score's treasures.
struct TreasureFind {
    Place place;
    std::int32_t count = 0;
};

struct RunSummary {
    std::uint32_t seed = 0;
    std::string dailyDate;
    // Every cell the player stepped into, in order, the first where the
    // adventure began; empty when it never began.
    std::vector<Place> path;
    // known[row - 1][column - 1].
    std::array<std::array<KnownCell, 5>, 5> known{};
    std::vector<Kill> kills;
    std::vector<Place> traps;
    std::vector<TreasureFind> treasure;
    std::optional<Place> key;
    std::optional<Place> map;
    // The cell whose east side is the way out (none before the dungeon was
    // made), and whether the player left through it.
    std::optional<Place> exit;
    bool escaped = false;
    // The monster the player fell to, for a death in a fight.
    std::string slainBy;
    // The end as the game told it: the score and its four parts, the time
    // used and the strongest kill.
    GameEnd end;
};

// Plays replay through the rules of gameData and tells what happened, or
// why it cannot: a game data document the rules refuse, or a replay that
// leaves the recorded game or does not reach its end.
std::variant<RunSummary, std::string> SummarizeRun(const Replay& replay, std::string_view gameData);

} // namespace gloam::replay
