/*
 * Computes the check value that ties a replay to the game state, and maps outcomes to and from the
 * words the file uses. The digest takes every value as a 64-bit integer and folds in its eight
 * bytes, lowest first, so numbers and flags all go through the same path.
 */
#include "replay/Replay.h"

#include <array>

namespace gloam::replay {

namespace {

class Digest {
public:
    void add(std::int64_t value)
    {
        auto bits = static_cast<std::uint64_t>(value);
        // Each byte is xored into the hash and then multiplied, so a change in any byte changes
        // every later step; a flag goes in as the eight bytes of 1 or 0.
        for (int i = 0; i < 8; ++i) {
            m_hash ^= static_cast<std::uint32_t>(bits & 0xffu);
            m_hash *= 16777619u;
            bits >>= 8;
        }
    }
    std::uint32_t value() const { return m_hash; }

private:
    std::uint32_t m_hash = 2166136261u;
};

constexpr std::array<std::string_view, 4> OutcomeWords = {"win", "death", "timeout", "abandoned"};

} // namespace

std::uint32_t CheckValue(const Game& game)
{
    const GameState& s = game.state();
    Digest d;
    for (const std::int32_t n :
         {s.Health, s.ManaCrystals, s.WeaponLevel, s.ArmorLevel, s.SpellLevel, s.Potions,
          s.TimeLeft, s.Score, s.BestKillLevel, s.RoomsExplored, s.TreasureFound})
        d.add(n);
    for (const bool flag : {s.HasKey, s.HasMap, s.CanMove, s.InEncounter, s.AskingInstructions,
                            s.Paused, game.gameTimerRunning(), game.promptShown()})
        d.add(flag ? 1 : 0);
    // Before the first room of this game the position and the monsters are
    // still those of the game before, which a replay does not have.
    if (game.gameTimerRunning() || !s.AskingInstructions) {
        d.add(s.PlayerX);
        d.add(s.PlayerY);
        d.add(s.MonsterCount);
        // The monster's level and hit points count only during an encounter, so a fight that is
        // going differently is caught at the next check.
        if (s.InEncounter && s.hasCurrentMonster()) {
            const Monster& m = s.monster(s.CurrentMonster);
            d.add(m.Level);
            d.add(m.HitPoints);
        }
    }
    return d.value();
}

std::string_view OutcomeWord(GameOutcome outcome)
{
    // This relies on GameOutcome's values being 0 to 3 in the same order as OutcomeWords.
    return OutcomeWords[static_cast<std::size_t>(outcome)];
}

std::optional<GameOutcome> OutcomeFromWord(std::string_view word)
{
    for (std::size_t i = 0; i < OutcomeWords.size(); ++i)
        if (OutcomeWords[i] == word)
            return static_cast<GameOutcome>(i);
    return std::nullopt;
}

} // namespace gloam::replay
