/*
 * Supplies each game's random draws and the seed behind them. chooseNext stores a one-time choice,
 * and startGame consumes it or asks the fresh source for a seed, then restarts SeededRandom from
 * that seed. ClockSeeds builds the fresh source from the clock and the system's entropy.
 */
#include "core/GameSeeds.h"

#include <chrono>
#include <memory>
#include <random>

namespace gloam {

GameSeeds::GameSeeds(std::function<std::uint32_t()> fresh) : m_fresh(std::move(fresh)) {}

void GameSeeds::chooseNext(std::uint32_t seed, bool daily)
{
    m_next = Choice{seed, daily};
}

void GameSeeds::startGame()
{
    // Read before the reset so chosen() reports this game's choice. Clearing m_next means the next
    // game falls back to a fresh seed.
    m_chosen = m_next.has_value();
    const Choice choice = m_next ? *m_next : Choice{m_fresh(), false};
    m_next.reset();
    m_seed = choice.seed;
    m_daily = choice.daily;
    m_random = SeededRandom(m_seed);
}

std::function<std::uint32_t()> ClockSeeds()
{
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint32_t entropy = 0;
    // random_device may throw when no source exists; entropy then stays 0.
    try {
        entropy = std::random_device{}();
    } catch (...) {
        // No entropy source: the clock alone still varies from run to run.
    }
    // Feeds both 32-bit halves of the clock count and the entropy into the seed sequence.
    std::seed_seq seeds{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                        entropy};
    // Shared, so every copy of the returned function advances one engine.
    auto engine = std::make_shared<std::mt19937>(seeds);
    return [engine] { return static_cast<std::uint32_t>((*engine)()); };
}

} // namespace gloam
