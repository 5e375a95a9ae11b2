// The high-score tables and the statistics read back from recorded games.
#include "StoreFixture.h"

#include "records/Locations.h"

#include <cstdlib>

namespace gloam::records::test {
namespace {

using QueryTest = StoreFolder;

// Thirteen finished games go in besides the abandoned one: scores 100 to 1200 from the loop and a
// second 1200 added last, so the table of ten must drop three and settle one tie.
TEST_F(QueryTest, TheTopTenRanksFinishedGamesBestFirstEarlierFirstOnATie)
{
    ScoreStore store(folder());
    store.beginBatch();
    store.add(game(99'999, Outcome::Abandoned)); // never in the table
    for (int i = 1; i <= 12; ++i)
        store.add(game(i * 100, i % 2 ? Outcome::Death : Outcome::Timeout));
    // It has the same score as the loop's last game but is added after it, so the tie rule puts it
    // second.
    GameResult tie = game(1200, Outcome::Win);
    tie.playerName = "Later";
    store.add(tie);
    ASSERT_TRUE(store.commitBatch());

    const auto rows = store.highScores();
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].rank, static_cast<int>(i + 1));
    EXPECT_EQ(rows[0].score, 1200);
    EXPECT_EQ(rows[0].playerName, "Ada");
    EXPECT_EQ(rows[1].playerName, "Later");
    // The ten rows are 1200, 1200, then 1100 down to 400; the 300, 200 and 100 fall off.
    EXPECT_EQ(rows[9].score, 400);

    // The newest game made the table; one below the tenth does not.
    const auto latest = store.latestGame();
    ASSERT_TRUE(latest);
    // The latest game at this point is the tie, which sits second.
    EXPECT_EQ(store.highScoreRank(*latest), 2);
    // This 400 equals the tenth row, but as the later game it would be eleventh, so it gets no
    // rank.
    const auto low = store.record(game(400));
    ASSERT_TRUE(low);
    EXPECT_EQ(store.highScoreRank(*low), std::nullopt);
    // record moves the latest game on to the one it just stored.
    EXPECT_EQ(store.latestGame(), low);
}

TEST_F(QueryTest, StatisticsCountEveryGameAndScoreOnlyFinishedOnes)
{
    ScoreStore store(folder());
    store.beginBatch();
    // win win death win win win abandoned win: longest streak 3, current 1.
    store.add(game(6000, Outcome::Win, 400));
    store.add(game(6100, Outcome::Win, 380));
    store.add(game(500, Outcome::Death, 200));
    store.add(game(6200, Outcome::Win, 350));
    store.add(game(6300, Outcome::Win, 330));
    store.add(game(6400, Outcome::Win, 320));
    store.add(game(50'000, Outcome::Abandoned, 30));
    store.add(game(5900, Outcome::Win, 410));
    ASSERT_TRUE(store.commitBatch());

    // Played counts all eight games, the abandoned one too, so the win rate is 6 / 8; best and
    // mean leave out its 50,000, while the total time still adds its 30 seconds.
    const Statistics stats = store.statistics();
    EXPECT_EQ(stats.played, 8);
    EXPECT_EQ(stats.won, 6);
    EXPECT_DOUBLE_EQ(stats.winRate, 0.75);
    EXPECT_EQ(stats.bestScore, 6400);
    EXPECT_DOUBLE_EQ(*stats.meanScore, (6000 + 6100 + 500 + 6200 + 6300 + 6400 + 5900) / 7.0);
    // The abandoned game ends the run of three wins just as the death ended the first run, so only
    // the final win counts as current.
    EXPECT_EQ(stats.currentStreak, 1);
    EXPECT_EQ(stats.longestStreak, 3);
    // Among the wins, the 6400 game's 320 seconds is the least.
    EXPECT_EQ(stats.fastestWin, 320);
    EXPECT_EQ(stats.totalSeconds, 400 + 380 + 200 + 350 + 330 + 320 + 30 + 410);
    // No reset has happened, so there is no start time.
    EXPECT_FALSE(stats.since);
}

TEST_F(QueryTest, AResetStartsTheFiguresAfreshAndKeepsTheGames)
{
    ScoreStore store(folder());
    ASSERT_TRUE(store.record(game(6000, Outcome::Win)));
    // After the reset the earlier game no longer counts, and each figure that needs a game is
    // empty rather than zero.
    ASSERT_TRUE(store.resetStatistics(1'900'000'000));
    Statistics stats = store.statistics();
    EXPECT_EQ(stats.played, 0);
    EXPECT_FALSE(stats.bestScore);
    EXPECT_FALSE(stats.meanScore);
    EXPECT_FALSE(stats.fastestWin);
    EXPECT_EQ(stats.since, 1'900'000'000);

    // Only this game, recorded after the reset, is counted: a time out, so nothing is won and the
    // best is 300 despite the earlier 6000.
    ASSERT_TRUE(store.record(game(300, Outcome::Timeout, 600)));
    stats = store.statistics();
    EXPECT_EQ(stats.played, 1);
    EXPECT_EQ(stats.won, 0);
    EXPECT_EQ(stats.bestScore, 300);
    // The high-score table is not reset: it still holds both games.
    EXPECT_EQ(store.highScores().size(), 2u);
}

TEST(Locations, DataFolderFollowsTheXdgRules)
{
    // Both variables are saved, and whether each was set at all, so they can be put back as they
    // were at the end.
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedData = oldData ? oldData : "";
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/ada", 1);
    setenv("XDG_DATA_HOME", "/data/", 1);
    // The trailing slash is dropped before the program's folder name is added.
    EXPECT_EQ(defaultDataFolder(), "/data/gloamreach");
    setenv("XDG_DATA_HOME", "relative/path", 1); // ignored, as the rules say
    EXPECT_EQ(defaultDataFolder(), "/home/ada/.local/share/gloamreach");
    unsetenv("XDG_DATA_HOME");
    // Unset falls back to HOME the same way a relative path does.
    EXPECT_EQ(defaultDataFolder(), "/home/ada/.local/share/gloamreach");
    unsetenv("HOME");
    // With neither variable there is no folder, and the result is an empty string.
    EXPECT_EQ(defaultDataFolder(), "");

    // Only EXPECT checks come before, so this restore runs even when one of them fails.
    oldData ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(Locations, DatesAreUtc)
{
    EXPECT_EQ(utcDate(0), "1970-01-01");
    // 1'797'201'899 falls at 22:44:59 UTC on that day; the stamp joins date and time without
    // separators.
    EXPECT_EQ(utcDate(1'797'201'899), "2026-12-13");
    EXPECT_EQ(utcStamp(1'797'201'899), "20261213-224459");
    // Some name must come back in the test environment too.
    EXPECT_FALSE(defaultPlayerName().empty());
}

} // namespace
} // namespace gloam::records::test
