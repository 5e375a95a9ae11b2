// The pause: timers frozen with what was left of them, every input but the
// pause's own and Exit ignored, the player's pause outlasting the window's,
// and a paused game playing on draw for draw as it would have without.
#include "test_game_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gloam {
namespace {

class PauseTest : public GameTest {
protected:
    // At the simulated moment 0 an adventure starts (row 3 of a known room,
    // so no draw but the row) and a room's 2.5 s entry delay is armed
    // against one monster.
    PauseTest()
    {
        s.cell(3, 1).Visited = true;
        rng.push(pick(2, 5));
        game.StartAdventure();
        adventureAt(3, 3);
        s.AskingInstructions = false;
        fighting({monster(2, 1, 10)});
        game.StartDelay();
        view.clearLog();
    }

    std::vector<std::string> lastLines(std::size_t n) const
    {
        const auto& log = view.log();
        return {log.end() - static_cast<std::ptrdiff_t>(std::min(n, log.size())), log.end()};
    }
};

class PauseAt : public PauseTest, public testing::WithParamInterface<int> {};

// Both timers keep what was left of their interval: paused t ms after the
// entry delay was armed, the delay fires 2500 - t ms after the resume and the
// countdown's next tick keeps its part-second.
TEST_P(PauseAt, TimersGoOnWithWhatWasLeft)
{
    const int t = GetParam();
    view.runFor(game, t);
    const std::int32_t timeLeft = s.TimeLeft;
    EXPECT_EQ(timeLeft, 600 - t / 1000);

    game.PauseGame();
    EXPECT_TRUE(game.paused());
    EXPECT_TRUE(s.Paused);
    EXPECT_EQ(lastLines(3), (std::vector<std::string>{"freeze", "stop sound", "repaint"}));
    EXPECT_FALSE(view.countdownLeft());
    EXPECT_FALSE(view.delayLeft());

    view.runFor(game, 60000);
    EXPECT_EQ(s.TimeLeft, timeLeft);
    EXPECT_FALSE(view.shown(Control::FightButton));

    game.ResumeGame();
    EXPECT_FALSE(game.paused());
    EXPECT_EQ(lastLines(2), (std::vector<std::string>{"repaint", "thaw"}));
    EXPECT_EQ(view.countdownLeft(), 1000 - t % 1000);
    EXPECT_EQ(view.delayLeft(), 2500 - t);

    // Tick by tick: nothing a millisecond early, the fight offered on time.
    view.runFor(game, 2500 - t - 1);
    EXPECT_FALSE(view.shown(Control::FightButton));
    view.runFor(game, 1);
    EXPECT_TRUE(view.shown(Control::FightButton));
    EXPECT_EQ(s.TimeLeft, 598);
}

INSTANTIATE_TEST_SUITE_P(Moments, PauseAt, testing::Values(0, 1, 999, 1000, 1400, 2499));

TEST_F(PauseTest, EveryOtherInputIsIgnoredWhilePaused)
{
    view.runFor(game, 2500);
    ASSERT_TRUE(view.shown(Control::FightButton));
    s.cell(3, 3).EastOpen = true;
    game.PauseGame();
    view.clearLog();
    const std::size_t draws = rng.used();
    const GameState before = s;

    for (const int key : {KeyCode::Left, KeyCode::Up, KeyCode::Right, KeyCode::Down, KeyCode::F,
                          KeyCode::M, KeyCode::P, 65, 13})
        game.KeyDown(key);
    game.MouseUp(48, 180);
    game.FightButton();
    game.MagicButton();
    game.PotionButton();
    game.YesClicked();
    game.NoClicked();
    game.GameTimerTick();
    game.DelayTimerTick();
    game.AutoResumeGame(); // the player's pause waits for the player

    EXPECT_TRUE(view.log().empty());
    EXPECT_EQ(rng.used(), draws);
    EXPECT_TRUE(game.paused());
    EXPECT_EQ(s.PlayerX, before.PlayerX);
    EXPECT_EQ(s.TimeLeft, before.TimeLeft);
    EXPECT_EQ(s.Health, before.Health);
    EXPECT_EQ(s.Potions, before.Potions);
    EXPECT_EQ(s.ManaCrystals, before.ManaCrystals);
    EXPECT_EQ(s.monster(1).HitPoints, before.monster(1).HitPoints);
    EXPECT_EQ(s.MessageText, before.MessageText);

    // Space and Pause switch it, whoever paused.
    game.KeyDown(KeyCode::Space);
    EXPECT_FALSE(game.paused());
    game.KeyDown(KeyCode::Pause);
    EXPECT_TRUE(game.paused());
    game.KeyDown(KeyCode::Pause);
    EXPECT_FALSE(game.paused());
    EXPECT_EQ(rng.used(), draws);
}

// Exit while paused still counts the game as played and left.
TEST_F(PauseTest, ExitWhilePausedRecordsTheGameAsAbandoned)
{
    view.runFor(game, 3200);
    game.AutoPauseGame();
    game.ExitClicked();
    ASSERT_EQ(view.endings().size(), 1u);
    EXPECT_EQ(view.endings()[0].end.outcome, GameOutcome::Abandoned);
    EXPECT_EQ(view.endings()[0].end.timeLeft, 597);
    EXPECT_EQ(view.quitCount(), 1);
}

struct WhoPaused {
    const char* steps; // a: window pauses, r: window returns, p/u: player pauses/resumes, t: toggle
    bool paused;
};

class PauseSteps : public PauseTest, public testing::WithParamInterface<WhoPaused> {};

// The window's return ends only the window's own pause; a pause the player
// makes, even over the window's, waits for the player.
TEST_P(PauseSteps, EndInTheRightState)
{
    for (const char step : std::string(GetParam().steps)) {
        switch (step) {
        case 'a':
            game.AutoPauseGame();
            break;
        case 'r':
            game.AutoResumeGame();
            break;
        case 'p':
            game.PauseGame();
            break;
        case 'u':
            game.ResumeGame();
            break;
        default:
            game.TogglePause();
            break;
        }
    }
    EXPECT_EQ(game.paused(), GetParam().paused) << GetParam().steps;
    // Timers run exactly when the game does, however often it was switched.
    EXPECT_EQ(view.countdownLeft().has_value(), !GetParam().paused) << GetParam().steps;
    EXPECT_EQ(view.delayLeft().has_value(), !GetParam().paused) << GetParam().steps;
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseSteps,
                         testing::Values(WhoPaused{"ar", false}, WhoPaused{"pr", true},
                                         WhoPaused{"apr", true}, WhoPaused{"par", true},
                                         WhoPaused{"au", false}, WhoPaused{"at", false},
                                         WhoPaused{"tr", true}, WhoPaused{"aara", true},
                                         WhoPaused{"ararr", false}, WhoPaused{"ppu", false},
                                         WhoPaused{"u", false}, WhoPaused{"r", false},
                                         WhoPaused{"tt", false}, WhoPaused{"aptr", false}));

// Before the first game, at the welcome question and at the replay question
// there is no adventure to pause: nothing happens, nothing is drawn.
TEST(PauseOutside, AnAdventureDoesNothing)
{
    enum class Moment { BeforeLoad, Welcome, Replay };
    for (const Moment moment : {Moment::BeforeLoad, Moment::Welcome, Moment::Replay}) {
        RecordingView view;
        SeededRandom rng(5);
        Game game(view, rng);
        view.watch(game.state());
        if (moment != Moment::BeforeLoad) {
            ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
        }
        if (moment == Moment::Replay) {
            game.NoClicked();
            game.state().TimeLeft = 1;
            game.GameTimerTick();
            ASSERT_TRUE(game.promptShown());
        }
        view.clearLog();
        game.PauseGame();
        game.AutoPauseGame();
        game.TogglePause();
        game.KeyDown(KeyCode::Space);
        game.KeyDown(KeyCode::Pause);
        EXPECT_FALSE(game.paused()) << static_cast<int>(moment);
        EXPECT_FALSE(game.mayPause()) << static_cast<int>(moment);
        EXPECT_TRUE(view.log().empty()) << static_cast<int>(moment);
    }
}

// Consecutive repeats dropped: a pause redraws the message that is up.
std::vector<RecordingView::Message> shownMessages(const RecordingView& view)
{
    std::vector<RecordingView::Message> shown = view.messages();
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
}

// A game paused again and again, with input thrown at it while paused, plays
// exactly the game it would have played unpaused: the same draws, messages,
// sounds and end.
TEST(PauseDrawByDraw, APausedGamePlaysAsAnUnpausedOne)
{
    for (const std::uint32_t seed : {1u, 7u, 2026u}) {
        struct Run {
            RecordingView view;
            SeededRandom rng;
            Game game{view, rng};
            explicit Run(std::uint32_t s) : rng(s) { view.watch(game.state()); }
        };
        Run plain(seed);
        Run paused(seed);
        for (Run* run : {&plain, &paused}) {
            ASSERT_FALSE(run->game.Load(ShippedDocument()).has_value());
            run->game.NoClicked();
        }
        // Walk and fight on a fixed beat until the game ends.
        const int moves[] = {KeyCode::Right, KeyCode::F, KeyCode::Down, KeyCode::F,
                             KeyCode::Right, KeyCode::P, KeyCode::Up,   KeyCode::M};
        for (int step = 0; step < 1200 && plain.game.gameTimerRunning(); ++step) {
            const int key = moves[step % 8];
            plain.view.runFor(plain.game, 700);
            plain.game.KeyDown(key);

            paused.view.runFor(paused.game, 700);
            if (step % 2 == 0)
                paused.game.PauseGame();
            else
                paused.game.AutoPauseGame();
            paused.view.runFor(paused.game, 3333);
            paused.game.KeyDown(KeyCode::F);
            paused.game.KeyDown(KeyCode::Right);
            paused.game.FightButton();
            if (step % 2 == 0)
                paused.game.ResumeGame();
            else
                paused.game.AutoResumeGame();
            paused.game.KeyDown(key);
        }
        EXPECT_FALSE(plain.game.gameTimerRunning()) << seed;
        EXPECT_FALSE(paused.game.gameTimerRunning()) << seed;
        EXPECT_EQ(shownMessages(paused.view), shownMessages(plain.view)) << seed;
        EXPECT_EQ(paused.view.sounds(), plain.view.sounds()) << seed;
        ASSERT_EQ(paused.view.endings().size(), 1u) << seed;
        ASSERT_EQ(plain.view.endings().size(), 1u) << seed;
        EXPECT_EQ(paused.view.endings()[0].end.score, plain.view.endings()[0].end.score);
        EXPECT_EQ(paused.view.endings()[0].end.outcome, plain.view.endings()[0].end.outcome);
        EXPECT_EQ(paused.rng.draw(), plain.rng.draw()) << seed;
    }
}

} // namespace
} // namespace gloam
