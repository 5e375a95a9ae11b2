// The end of every game is told to the view once, with the score and its
// parts, before the end message is shown; leaving mid-adventure counts too.
#include "test_game_fixture.h"

namespace gloam {
namespace {

class GameEndTest : public GameTest {
protected:
    // An adventure under way with a known clock, rooms, treasure and kill.
    GameEndTest() { begin(); }

    void begin()
    {
        s.cell(3, 1).Visited = true;
        rng.push(pick(2, 5));
        game.StartAdventure();
        adventureAt(3, 3);
        s.TimeLeft = 300;
        s.RoomsExplored = 14;
        s.TreasureFound = 3;
        s.BestKillLevel = 4;
        s.BestKillKind = 2;
        view.clearLog();
    }

    // Ends the game the way the rules end it.
    void run(GameOutcome outcome)
    {
        switch (outcome) {
        case GameOutcome::Win:
            game.WinGame();
            break;
        case GameOutcome::Death:
            s.Health = 0;
            game.LoseGame();
            break;
        case GameOutcome::Timeout:
            s.TimeLeft = 1;
            game.GameTimerTick();
            break;
        case GameOutcome::Abandoned:
            game.ExitClicked();
            break;
        }
    }
};

TEST_F(GameEndTest, EachEndingIsToldOnceWithTheScoreAndItsParts)
{
    struct Case {
        const char* name;
        GameOutcome outcome;
        std::int32_t score, exitBonus, timeLeft;
    };
    const Case cases[] = {
        {"win", GameOutcome::Win, 8100, 5000, 300},
        {"death", GameOutcome::Death, 3100, 0, 300},
        {"timeout", GameOutcome::Timeout, 1600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin();
        const std::size_t before = view.endings().size();
        run(c.outcome);
        ASSERT_EQ(view.endings().size(), before + 1);
        const RecordingView::Ending& ending = view.endings().back();
        EXPECT_EQ(ending.end.outcome, c.outcome);
        EXPECT_EQ(ending.end.score, c.score);
        EXPECT_EQ(ending.end.score, s.Score);
        EXPECT_EQ(ending.end.timeLeft, c.timeLeft);
        EXPECT_EQ(ending.end.roomsExplored, 14);
        EXPECT_EQ(ending.end.treasureFound, 3);
        EXPECT_EQ(ending.end.exitBonus, c.exitBonus);
        EXPECT_EQ(ending.end.secondsPlayed, 600 - c.timeLeft);
        EXPECT_EQ(ending.end.killLevel, 4);
        EXPECT_EQ(ending.end.killName, s.Tables.monsterName(2, 4));
        EXPECT_FALSE(ending.end.killName.empty());
        // Told before the end message was drawn, which is the last repaint.
        EXPECT_EQ(ending.repaintsBefore + 1, view.messages().size());
        // Nothing more after it, whatever the timers or links do.
        game.GameTimerTick();
        game.DelayTimerTick();
        game.NoClicked();
        EXPECT_EQ(view.endings().size(), before + 1);
    }
}

TEST_F(GameEndTest, ExitMidAdventureIsAnAbandonedGame)
{
    s.BestKillLevel = 0;
    run(GameOutcome::Abandoned);
    ASSERT_EQ(view.endings().size(), 1u);
    const RecordingView::Ending& ending = view.endings().front();
    EXPECT_EQ(ending.end.outcome, GameOutcome::Abandoned);
    EXPECT_EQ(ending.end.score, 3100);
    EXPECT_EQ(ending.end.exitBonus, 0);
    EXPECT_EQ(ending.end.secondsPlayed, 300);
    EXPECT_EQ(ending.end.killLevel, 0);
    EXPECT_TRUE(ending.end.killName.empty());
    // The view calls stay as they were: the quit alone.
    EXPECT_EQ(view.log(), std::vector<std::string>{"quit"});
}

TEST_F(GameEndTest, ExitAtTheWelcomeOrReplayQuestionTellsNothing)
{
    game.WinGame();
    game.ExitClicked(); // at the replay question
    EXPECT_EQ(view.endings().size(), 1u);
    EXPECT_EQ(view.quitCount(), 1);

    RecordingView welcomeView;
    SeededRandom seeded(7);
    Game welcome{welcomeView, seeded};
    welcome.state().Tables = ShippedTables();
    welcome.NewGame();
    welcome.ExitClicked();
    EXPECT_TRUE(welcomeView.endings().empty());
    EXPECT_EQ(welcomeView.quitCount(), 1);
}

} // namespace
} // namespace gloam
