// Handlers called in any order, with any arguments, never read outside the
// tables or the monster list and never break the state's own rules.
#include "test_game_fixture.h"

#include <random>

namespace gloam {
namespace {

// Checks the state after a step: health at most 100, no negative potions or crystals, every level
// from 1 to 7, MonsterCount matching the list, CurrentMonster within 0..MonsterCount and at least
// 1 whenever there are monsters, every monster in range with hit points above zero, and the player
// either at X 0 or on the grid. An ASSERT failing here returns only from this helper.
void expectSound(const GameState& s, int step)
{
    ASSERT_LE(s.Health, 100) << step;
    ASSERT_GE(s.Potions, 0) << step;
    ASSERT_GE(s.ManaCrystals, 0) << step;
    for (const std::int32_t level : {s.WeaponLevel, s.ArmorLevel, s.SpellLevel}) {
        ASSERT_GE(level, 1) << step;
        ASSERT_LE(level, 7) << step;
    }
    ASSERT_EQ(static_cast<std::size_t>(s.MonsterCount), s.Monsters.size()) << step;
    ASSERT_GE(s.CurrentMonster, 0) << step;
    ASSERT_LE(s.CurrentMonster, s.MonsterCount) << step;
    if (s.MonsterCount > 0) {
        ASSERT_GE(s.CurrentMonster, 1) << step;
    }
    for (const Monster& m : s.Monsters) {
        ASSERT_GE(m.Level, 1) << step;
        ASSERT_LE(m.Level, 7) << step;
        ASSERT_GE(m.Kind, 1) << step;
        ASSERT_LE(m.Kind, 3) << step;
        ASSERT_GT(m.HitPoints, 0) << step;
    }
    ASSERT_TRUE(s.PlayerX == 0 || s.playerOnGrid()) << step;
}

// For each seed, 3000 calls are chosen at random: arrow keys and the delay tick come up twice as
// often, key codes include invalid ones, and TryMove targets reach up to 9 cells off the grid.
TEST(OddOrder, AnySequenceOfCallsKeepsTheStateSound)
{
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        RecordingView view;
        SeededRandom rng(seed);
        Game game(view, rng);
        view.watch(game.state());
        // Load returns an error only on failure; none means the tables and game are ready.
        ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
        std::mt19937 chooser(seed);
        const auto any = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(chooser);
        };
        for (int step = 0; step < 3000; ++step) {
            GameState& s = game.state();
            switch (any(0, 17)) {
            case 0:
                game.KeyDown(any(-2, 100));
                break;
            case 1:
            case 2:
                game.KeyDown(any(KeyCode::Left, KeyCode::Down));
                break;
            case 3:
                game.KeyDown(KeyCode::F);
                break;
            case 4:
                game.MagicButton();
                break;
            case 5:
                game.PotionButton();
                break;
            case 6:
                game.MouseUp(static_cast<float>(any(0, 120)), static_cast<float>(any(150, 260)));
                break;
            case 7:
            case 8:
                game.DelayTimerTick();
                break;
            case 9:
                game.GameTimerTick();
                break;
            case 10:
                game.YesClicked();
                break;
            case 11:
                game.NoClicked();
                break;
            case 12:
                game.TryMove(s.PlayerX + any(-9, 9), s.PlayerY + any(-9, 9));
                break;
            case 13:
                game.MonsterTurn();
                break;
            case 14:
                game.SearchRoom();
                break;
            case 15:
                game.EnterRoom();
                break;
            case 16:
                game.StartAdventure();
                break;
            default:
                // One time in ten the default case restarts the game; otherwise it is a fight
                // click.
                if (any(0, 9) == 0)
                    game.NewGame();
                else
                    game.FightButton();
                break;
            }
            expectSound(s, step);
            // A failed assertion in expectSound does not stop this loop, so the test ends here at
            // the first broken step.
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
} // namespace gloam
