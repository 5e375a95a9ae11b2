// Every game's seed.  A window that wants each game to be replayable draws
// from a GameSeeds and calls startGame() when the game tells its view that a
// new game starts (GameView::newGameStarting), before the game's first draw:
// the draws then start afresh from the seed chosen for that game, exactly as
// SeededRandom(seed) gives them, so the dungeon and the first rooms are those
// of the simulator's `--seed`.  A game given any other random source draws
// on from wherever it is, as before.
#pragma once

#include "util/Random.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace gloam {

class GameSeeds : public RandomSource {
public:
    // fresh gives the seed of a game nobody asked a seed for.
    explicit GameSeeds(std::function<std::uint32_t()> fresh);

    float draw() override { return m_random.draw(); }

    // The next game to start plays seed, and is the daily dungeon when daily
    // is set.  Only the next one: the game after it gets a fresh seed.
    void chooseNext(std::uint32_t seed, bool daily = false);

    // A new game starts: its seed is the one chosen for it, else a fresh
    // one, and the draws start again from it.
    void startGame();

    // The seed of the game started last (0 before any) and whether it is
    // the daily dungeon.
    std::uint32_t seed() const { return m_seed; }
    bool daily() const { return m_daily; }
    // Whether that seed was chosen for the game (a seed or the daily
    // dungeon) rather than a fresh one.
    bool chosen() const { return m_chosen; }

private:
    struct Choice {
        std::uint32_t seed;
        bool daily;
    };

    std::function<std::uint32_t()> m_fresh;
    SeededRandom m_random{0};
    std::optional<Choice> m_next;
    std::uint32_t m_seed = 0;
    bool m_daily = false;
    bool m_chosen = false;
};

// Fresh seeds for the program: a generator seeded from the clock and the
// system's entropy source, so two games started in the same second differ.
std::function<std::uint32_t()> ClockSeeds();

} // namespace gloam
