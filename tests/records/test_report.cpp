// The text that --scores and --stats print.
#include "records/ScoreReport.h"

#include <gtest/gtest.h>

namespace gloam::records {
namespace {

// Below an hour the form is m:ss, from an hour h:mm:ss: 245 s is 4 min 5 s, 3723 s is 1 h 2 min 3
// s; a negative time keeps its sign in front.
TEST(Report, Times)
{
    EXPECT_EQ(clockTime(0), "0:00");
    EXPECT_EQ(clockTime(245), "4:05");
    EXPECT_EQ(clockTime(3723), "1:02:03");
    EXPECT_EQ(clockTime(-5), "-0:05");
}

TEST(Report, TablesMarkTheLatestGame)
{
    // Read against the table below, the fields are rank, game id, name, score, outcome, end time,
    // seed and daily date.
    ScoreEntry first{1, 7, "Ada", 12345, Outcome::Win, 1'797'201'899, 42, ""};
    ScoreEntry second{2, 9, "Bo", 900, Outcome::Timeout, 0, 4'294'967'295u, "2026-12-12"};
    // The latest game id 9 puts a star after its rank in both tables. The first entry has no daily
    // date, so its date comes from its end time; the second shows its daily date although its end
    // time is 0.
    const std::string text = highScoreReport({first, second}, {second}, 9);
    // Scores get thousands separators and are right-aligned; the largest unsigned 32-bit seed
    // prints in full.
    EXPECT_EQ(text, "Gloamreach high scores\n\n"
                    "Rank    Game  Score   Outcome    Date        Seed        Name\n"
                    "   1       7  12,345  won        2026-12-13  42          Ada\n"
                    "  2*       9     900  time out   2026-12-12  4294967295  Bo\n"
                    "\nDaily dungeon\n\n"
                    "Rank    Game  Score   Outcome    Date        Seed        Name\n"
                    "  2*       9     900  time out   2026-12-12  4294967295  Bo\n");
    // hasReplay decides between "kept" and "none" in the history's last column.
    second.hasReplay = true;
    EXPECT_EQ(historyReport({first, second}),
              "Gloamreach games\n\n"
              "  Game  Date        Outcome     Score  Seed        Replay\n"
              "     7  2026-12-13  won        12,345  42          none\n"
              "     9  2026-12-12  time out      900  4294967295  kept\n");
    // With no games there is no column header and no daily section, and no latest game means no
    // star.
    EXPECT_EQ(highScoreReport({}, {}, std::nullopt),
              "Gloamreach high scores\n\nNo finished games yet.\n");
}

TEST(Report, ARepeatDailyAttemptIsMarked)
{
    // A daily dungeon played again after a finished attempt that day is told from the first.
    ScoreEntry again{1, 3, "Ada", 500, Outcome::Death, 0, 7, "2026-12-12"};
    again.dailyRepeat = true;
    ScoreEntry first{2, 2, "Ada", 400, Outcome::Win, 0, 7, "2026-12-12"};
    for (const std::string& text :
         {highScoreReport({again, first}, {first}, std::nullopt), historyReport({first, again})}) {
        // The repeat's date carries a "+", the first attempt's date is followed by plain spaces,
        // and a note explains the mark.
        EXPECT_NE(text.find("2026-12-12+ "), std::string::npos) << text;
        EXPECT_NE(text.find("2026-12-12  "), std::string::npos) << text;
        EXPECT_NE(text.find("\n+ the daily dungeon played again"), std::string::npos) << text;
    }
    // Without a repeat neither the mark nor the note appears.
    EXPECT_EQ(highScoreReport({first}, {first}, std::nullopt).find('+'), std::string::npos);
}

TEST(Report, NamesReachTheTerminalWithoutControlCharacters)
{
    // A stored name never sends a terminal a raw control character.
    const std::pair<std::string, std::string> names[] = {
        {"A\x1b[31mRED", "A\\x1b[31mRED"},
        {"two\nlines\r", "two\\x0alines\\x0d"},
        {"bell\x07 del\x7f c1\xc2\x9b", "bell\\x07 del\\x7f c1\\x9b"},
        {"not utf-8 \xff\xc3", "not utf-8 \\xff\\xc3"},
        {"\xf0\x9f\x98\x80\xf0\x9f\x90\x89 Dragon", "\xf0\x9f\x98\x80\xf0\x9f\x90\x89 Dragon"},
        {"\xe2\x80\x8f\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
         "\xe2\x80\x8f\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},
    };
    for (const auto& [stored, shown] : names) {
        // Control bytes, including DEL and a two-byte UTF-8 control character, and bytes that are
        // not valid UTF-8 become \x escapes with two lowercase hex digits; other valid multi-byte
        // text passes unchanged.
        EXPECT_EQ(printableName(stored), shown);
        ScoreEntry entry{1, 7, stored, 100, Outcome::Win, 0, 1, ""};
        const std::string text = highScoreReport({entry}, {}, std::nullopt);
        // In the table the shown name ends its row after two spaces.
        EXPECT_NE(text.find("  " + shown + "\n"), std::string::npos) << text;
    }
}

TEST(Report, StatisticsWithAndWithoutGames)
{
    // Without a reset time there is no "Counted since" line, and each absent value prints as a
    // dash.
    EXPECT_EQ(statisticsReport({}), "Gloamreach statistics\n\n"
                                    "Games played       0\n"
                                    "Games won          0\n"
                                    "Win rate           0 %\n"
                                    "Best score         -\n"
                                    "Mean score         -\n"
                                    "Current streak     0\n"
                                    "Longest streak     0\n"
                                    "Fastest win        -\n"
                                    "Total time played  0:00\n");
    Statistics stats;
    stats.played = 3;
    stats.won = 2;
    stats.winRate = 2.0 / 3.0;
    stats.bestScore = 6500;
    stats.meanScore = 4333.6;
    stats.fastestWin = 185;
    stats.totalSeconds = 3725;
    stats.since = 0;
    // 2/3 rounds to 67 %, 4333.6 to 4,334, 185 s to 3:05 and 3725 s to 1:02:05; a since of 0 still
    // prints its date.
    const std::string text = statisticsReport(stats);
    EXPECT_NE(text.find("Win rate           67 %\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Mean score         4,334\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Fastest win        3:05\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Total time played  1:02:05\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Counted since      1970-01-01\n"), std::string::npos) << text;
}

} // namespace
} // namespace gloam::records
