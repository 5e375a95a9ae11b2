// The simulator's views of the game as JSON objects.
#pragma once

#include "Json.h"
#include "SimView.h"

#include "data/GameState.h"

namespace gloam::sim {

// The whole observable state: every play variable of the game by its name,
// the monsters, the dungeon, the visible controls, the timers, the sounds
// since the last line, the clock's text and whether the program has ended.
// While the game is paused "Paused":true follows InEncounter and each frozen
// timer carries "left", its milliseconds to go; neither is written otherwise.
void WriteState(JsonWriter& json, const GameState& state, const SimView& view);

// One generated dungeon: Room, EastOpen and Treasure as 5 rows of 5 columns.
void WriteDungeon(JsonWriter& json, const GameState& state);

} // namespace gloam::sim
