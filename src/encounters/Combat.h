// The player's side of a fight: the question before each round and the three
// actions.  Each action applies its own effect and describes itself in
// DamageText and ActionText; the monster's reply (ResolveExchange) follows.
#pragma once

#include "data/GameState.h"
#include "data/Outcome.h"
#include "util/Random.h"

#include <optional>
#include <string>

namespace gloam {

// Whether the player may act at all: an encounter runs and a monster is
// there to face.  The spell also needs a mana crystal, the potion a potion.
bool MayAct(const GameState& state);
bool MayCastSpell(const GameState& state);
bool MayDrinkPotion(const GameState& state);

struct CombatAction {
    Sound sound;
    // The last mana crystal or potion was used: its button goes.
    bool usedLast = false;
};

// Call each only when its May... holds.
CombatAction Fight(GameState& state, RandomSource& rng);
CombatAction CastSpell(GameState& state, RandomSource& rng);
CombatAction DrinkPotion(GameState& state, RandomSource& rng);

// "Fighting <monster>  (<health>%)..." with the current monster's icon,
// written into text; none without a current monster.
std::optional<Message> CombatPrompt(const GameState& state, std::string& text);

} // namespace gloam
