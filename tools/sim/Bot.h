// The built-in player: heads for the exit along the cheapest known way,
// fetches the key when a locked door stands in every way out, fights, casts
// at tough monsters and drinks a potion when the next blow could kill.
#pragma once

#include "SimView.h"

#include "core/Game.h"
#include "core/GameEvent.h"
#include "data/GameState.h"

#include <array>
#include <cstdint>
#include <optional>

namespace gloam::sim {

enum class Step { North, West, East, South };

struct BotAction {
    enum class Kind { Wait, Move, Fight, Magic, Potion };
    Kind kind = Kind::Wait;
    Step step = Step::North; // for Move
};

// How the bot's inputs reach the game, so that every input path is used.
struct InputStyle {
    bool compass = false;    // moves by clicks on the compass instead of arrow keys
    bool letterKeys = false; // combat by F, M, P instead of the buttons
};

// A way through the dungeon from the player's cell, step by step.
struct Route {
    std::array<Step, GridSize * GridSize + 1> steps{};
    int length = 0;
};

// Which way each step leads from each cell: nodes 1..25 are the cells
// (row * 5 + column - 5), node 0 the outside past the exit, -1 no way (a
// wall, or a locked door while the key is missing).  Steps in the order
// north, west, east, south.
struct Passages {
    explicit Passages(const GameState& state);
    std::array<std::array<std::int8_t, 4>, GridSize * GridSize + 1> next{};
    bool hasKey = false;
};

// The cheapest way (by the health and time it is expected to cost) to an
// unseen room worth its price while health and time allow, else out through
// the exit, else to the key room when only locked doors bar the way out.
// False when none of them can be reached.
bool PlanRoute(const GameState& state, Route& route);
bool PlanRoute(const GameState& state, const Passages& passages, Route& route);
// The first step of that way.
bool PlanStep(const GameState& state, Step& step);

class Bot {
public:
    // What the bot does now; Wait while the game is not asking it anything.
    BotAction decide(const GameState& state, const SimView& view);
    // Forgets the last game's dungeon.
    void newGame();

private:
    // What the planned way depends on, besides the player's place and the clock.
    struct Situation {
        std::int32_t health, potions, weapon, armor, bestKill;
        bool key, map, timeToSpare;
        bool operator==(const Situation&) const = default;
    };
    static Situation situationOf(const GameState& state);

    Route m_route;
    int m_next = 0; // the step of m_route to take next
    Situation m_planned{};
    std::optional<Passages> m_passages;
    std::int32_t m_expectedX = 0, m_expectedY = 0; // where that step starts
};

// The input a player would make for the action; none for Wait.
std::optional<GameEvent> EventFor(const GameState& state, const BotAction& action,
                                  const InputStyle& style);

} // namespace gloam::sim
