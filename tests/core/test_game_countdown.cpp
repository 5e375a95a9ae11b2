/*
 * Checks the score arithmetic, its digit grouping, and how a game ends: by time running out, by
 * death, or by reaching the exit. The Score tests call ScoreFor and formatScore directly.
 * CountdownTest puts a started adventure into a fight, then drives GameTimerTick, WinGame and
 * LoseGame and compares the view's log line by line. The logged ends stop the countdown, show the
 * map, hide the three action buttons and ask Yes or No. Afterwards, ticks, keys, clicks and the
 * delay timer change nothing.
 */
#include "test_game_fixture.h"

#include <limits>

namespace gloam {
namespace {

TEST(Score, ExamplesAndCaps)
{
    struct Case {
        int timeLeft, rooms, treasure;
        bool won;
        std::int32_t score;
    };
    // Each second left is worth 5 points, whatever its sign, and a win adds 5000. 14 rooms and 3
    // treasures bring 1600, but 25 rooms and 40 treasures bring only 2000, the caps. The int32
    // minimum comes back unchanged rather than wrapping.
    const Case cases[] = {
        {300, 14, 3, true, 8100},
        {300, 14, 3, false, 3100},
        {-40, 0, 0, false, -200},
        {-40, 10, 5, true, 6800},
        {600, 25, 40, false, 5000},
        {0, 0, 0, false, 0},
        {std::numeric_limits<std::int32_t>::min(), 0, 0, false,
         std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        GameState s;
        s.TimeLeft = c.timeLeft;
        s.RoomsExplored = c.rooms;
        s.TreasureFound = c.treasure;
        EXPECT_EQ(ScoreFor(s, c.won), c.score) << c.timeLeft << " " << c.rooms << " " << c.treasure;
    }
}

TEST(Score, DigitGrouping)
{
    RecordingView view;
    ScriptedRandom rng;
    const Game english(view, rng);
    // The int32 minimum, whose magnitude int32 cannot hold, still prints all ten digits in both
    // groupings.
    const Game german(view, rng, GroupedInThrees(".", "-"));
    struct Case {
        std::int32_t score;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {6900, "6,900", "6.900"},
        {-200, "-200", "-200"},
        {-1234, "-1,234", "-1.234"},
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {8100, "8,100", "8.100"},
        {1000000, "1,000,000", "1.000.000"},
        {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648", "-2.147.483.648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.formatScore(c.score), c.english);
        EXPECT_EQ(german.formatScore(c.score), c.german);
    }
}

class CountdownTest : public GameTest {
protected:
    // An adventure under way, the countdown running.
    CountdownTest() { begin(); }

    // Starts the countdown through the adventure's own start (row 3 of a known
    // column-1 room, so no draw but the row), then stands in a fight at (3, 3).
    void begin()
    {
        s.cell(3, 1).Visited = true;
        rng.push(pick(2, 5));
        game.StartAdventure();
        adventureAt(3, 3);
        // 14 rooms and 3 treasures give the 1000 + 600 that the score checks below add.
        s.RoomsExplored = 14;
        s.TreasureFound = 3;
        s.Monsters = {monster(2, 1, 10)};
        s.MonsterCount = s.CurrentMonster = 1;
        s.InEncounter = true;
        s.CanMove = false;
        // Cleared so each test sees only the log lines it causes.
        view.clearLog();
    }
};

TEST_F(CountdownTest, EachTickTakesASecondAndRedrawsTheClock)
{
    s.TimeLeft = 600;
    game.GameTimerTick();
    EXPECT_EQ(s.TimeLeft, 599);
    // A plain tick logs only the clock redraw.
    EXPECT_EQ(view.log(), std::vector<std::string>{"clock"});
}

TEST_F(CountdownTest, TheLastSecondEndsTheGame)
{
    // 1 reaches 0, and -39 reaches -40; both end the game, so a clock already below zero still
    // ends on its next tick.
    for (const int before : {1, -39}) {
        s.TimeLeft = before;
        // Health stays positive so the game ends by time, not by death.
        s.Health = 40;
        game.GameTimerTick();
        // The score uses the time after the tick: 5 × 0 + 1600 = 1600, and 5 × -40 + 1600 = 1400.
        const std::string score = game.formatScore(5 * (before - 1) + 1000 + 600);
        EXPECT_EQ(lastMessage(),
                  (RecordingView::Message{"Game over.  Score:  " + score +
                                              "\r\n\r\nSorry...  you ran out of time!  Do you "
                                              "want to try again?",
                                          {48, 42, 45}}));
        const std::vector<std::string> expected = {"clock",
                                                   "sound end",
                                                   "stop countdown",
                                                   "show Map",
                                                   "hide FightButton",
                                                   "hide MagicButton",
                                                   "hide PotionButton",
                                                   "repaint",
                                                   "show YesButton",
                                                   "show NoButton"};
        EXPECT_EQ(view.log(), expected);
        EXPECT_FALSE(s.InEncounter);
        EXPECT_FALSE(s.CanMove);
        EXPECT_FALSE(s.AskingInstructions);
        // begin restarts the adventure and the fight, since the end left the encounter.
        begin(); // for the next case
    }
}

TEST_F(CountdownTest, TicksAfterTheEndCountNothing)
{
    game.LoseGame();
    view.clearLog();
    const std::int32_t time = s.TimeLeft;
    game.GameTimerTick();
    EXPECT_EQ(s.TimeLeft, time);
    // The clock is neither decremented nor redrawn once the game is over.
    EXPECT_TRUE(view.log().empty());
}

TEST_F(CountdownTest, WinningShowsTheScoreWithTheBonus)
{
    s.TimeLeft = 300;
    game.WinGame();
    // 5 × 300 + 1600 + 5000 for the win.
    EXPECT_EQ(s.Score, 8100);
    EXPECT_EQ(lastMessage(),
              (RecordingView::Message{"You win!  Score:  8,100\r\n\r\nYou have reached the exit!  "
                                      "Good work!  Do you want to play again?",
                                      {48, 43, 47}}));
    const std::vector<std::string> expected = {
        "sound special",    "stop countdown",   "show Map",
        "hide FightButton", "hide MagicButton", "hide PotionButton",
        "repaint",          "show YesButton",   "show NoButton"};
    EXPECT_EQ(view.log(), expected);
    EXPECT_FALSE(s.AskingInstructions);
    // A win logs no clock line, and the game timer is left stopped.
    EXPECT_FALSE(game.gameTimerRunning());
}

TEST_F(CountdownTest, AWinAfterAPenaltyStillCounts)
{
    s.TimeLeft = -40;
    game.WinGame();
    EXPECT_EQ(s.Score, -200 + 1000 + 600 + 5000);
    // rfind at position 0 only checks that the text starts this way; 6,400 is the score above.
    EXPECT_EQ(lastMessage().text.rfind("You win!  Score:  6,400", 0), 0u);
}

TEST_F(CountdownTest, DeathKeepsTheSecondsLeftInTheScore)
{
    s.TimeLeft = 300;
    s.Health = 0;
    game.LoseGame();
    // 5 × 300 + 1600, with no win bonus.
    EXPECT_EQ(s.Score, 3100);
    EXPECT_EQ(lastMessage(),
              (RecordingView::Message{
                  "Game over.  Score:  3,100\r\n\r\nSorry...  you died!  Do you want to try again?",
                  {48, 12, 45}}));
}

TEST_F(CountdownTest, NothingMovesAfterTheEnd)
{
    // With the east side open, Right would move the player if input were still taken.
    s.cell(3, 3).EastOpen = true;
    game.LoseGame();
    view.clearLog();
    // A full copy of the state, compared against after the inputs.
    const GameState before = s;
    for (const int key : {KeyCode::Left, KeyCode::Up, KeyCode::Right, KeyCode::Down, KeyCode::F,
                          KeyCode::M, KeyCode::P})
        game.KeyDown(key);
    game.MouseUp(48, 180);
    game.FightButton();
    // A delay timer still armed fires into the finished game harmlessly.
    game.DelayTimerTick();
    EXPECT_TRUE(view.log().empty());
    EXPECT_EQ(s.PlayerX, before.PlayerX);
    EXPECT_EQ(s.TimeLeft, before.TimeLeft);
    EXPECT_EQ(s.monster(1).HitPoints, before.monster(1).HitPoints);
}

} // namespace
} // namespace gloam
