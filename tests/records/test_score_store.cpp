// Recording games: where and how the store is made, batches, the daily
// dungeon's repeats, older stores brought forward, and two writers at once.
#include "StoreFixture.h"

#include "records/Schema.h"

#include <csignal>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gloam::records::test {
namespace {

using StoreTest = StoreFolder;

// Masking with 0777 keeps only the permission bits and drops the file-type bits; if stat fails,
// the zeroed struct gives 0 and the EXPECT reports it.
int modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return static_cast<int>(info.st_mode & 0777);
}

TEST_F(StoreTest, NothingIsMadeUntilTheFirstGameThenOnlyTheUserCanRead)
{
    ScoreStore store(folder());
    // Reading a store that does not exist yet gives empty results and creates nothing on disk.
    EXPECT_TRUE(store.highScores().empty());
    EXPECT_EQ(store.statistics().played, 0);
    EXPECT_FALSE(std::filesystem::exists(m_folder));

    const auto id = store.record(game(1234, Outcome::Win));
    ASSERT_TRUE(id.has_value()) << store.problem();
    // The folder is owner-only at 0700 and the file owner read-write at 0600.
    EXPECT_EQ(modeOf(m_folder), 0700);
    EXPECT_EQ(modeOf(file()), 0600);
    EXPECT_EQ(store.problem(), "");
    // The id returned by record is now the latest game.
    EXPECT_EQ(store.latestGame(), id);
}

// A game's row is the game as it ended, stamped: a daily dungeon's with the
// day its seed stands for.
TEST(StoredGame, IsTheGameAsItEndedWithItsStamp)
{
    GameEnd end;
    end.outcome = GameOutcome::Win;
    end.score = 8125;
    end.timeLeft = 25;
    end.exitBonus = 5000;
    end.secondsPlayed = 575;
    end.killLevel = 4;
    end.killName = "Wyvern";
    // The arguments are the end, seed, daily flag, player name, version and end time; for a daily
    // game the seed 20261213 gives the date 2026-12-13 and is still kept as the seed.
    const GameResult daily = storedGame(end, 20261213u, true, "Ada", "1.0", 1'800'000'000);
    EXPECT_EQ(daily.score, 8125);
    EXPECT_EQ(daily.secondsPlayed, 575);
    EXPECT_EQ(daily.killName, "Wyvern");
    EXPECT_EQ(daily.dailyDate, "2026-12-13");
    EXPECT_EQ(daily.seed, 20261213u);
    EXPECT_EQ(daily.playerName, "Ada");
    EXPECT_EQ(daily.endTime, 1'800'000'000);
    // The same seed without the daily flag gives no date.
    EXPECT_EQ(storedGame(end, 20261213u, false, "Ada", "1.0", 0).dailyDate, "");
}

TEST_F(StoreTest, EveryFieldComesBackAfterReopening)
{
    GameResult result = game(5432, Outcome::Win, 250, "2026-12-13");
    // Non-ASCII text and both quote characters must survive storing and reading unchanged.
    result.playerName = "Zoë \"Quotes\" O'Neil";
    {
        ScoreStore store(folder());
        ASSERT_TRUE(store.record(result));
    }
    ScoreStore store(folder());
    const auto rows = store.dailyScores();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].playerName, result.playerName);
    EXPECT_EQ(rows[0].score, 5432);
    EXPECT_EQ(rows[0].outcome, Outcome::Win);
    EXPECT_EQ(rows[0].endTime, result.endTime);
    // This seed is above the largest signed 32-bit value, so the check shows the full unsigned
    // value comes back.
    EXPECT_EQ(rows[0].seed, 4'000'000'000u);
    EXPECT_EQ(rows[0].dailyDate, "2026-12-13");

    // The parts that the tables do not show are kept as well.
    sqlite3* db = nullptr;
    // Direct SQL on the file reaches columns that no store query returns.
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT time_left, rooms_explored, treasure_found, exit_bonus, "
                                 "duration, kill_level, kill_name, version FROM games",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // One game was recorded, so a single row is read.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 350);
    EXPECT_EQ(sqlite3_column_int(st, 1), 7);
    EXPECT_EQ(sqlite3_column_int(st, 2), 2);
    EXPECT_EQ(sqlite3_column_int(st, 3), 5000);
    EXPECT_EQ(sqlite3_column_int(st, 4), 250);
    EXPECT_EQ(sqlite3_column_int(st, 5), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 6)), "Goblin");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 7)), "1.0");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(StoreTest, ABatchIsWrittenOnlyWhenCommitted)
{
    ScoreStore store(folder());
    store.beginBatch();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(store.add(game(i)));
    // The 50 games count as pending before any commit.
    EXPECT_EQ(store.pendingGames(), 50u);
    {
        // A second store on the same folder sees none of them until the commit.
        ScoreStore other(folder());
        EXPECT_EQ(other.statistics().played, 0);
    }
    ASSERT_TRUE(store.commitBatch()) << store.problem();
    ScoreStore other(folder());
    // After the commit a new store sees all 50.
    EXPECT_EQ(other.statistics().played, 50);
}

TEST_F(StoreTest, OnlyTheFirstFinishedDailyAttemptOfADayIsRanked)
{
    ScoreStore store(folder());
    store.beginBatch();
    store.add(game(100, Outcome::Abandoned, 60, "2026-12-13")); // not finished: not ranked
    store.add(game(300, Outcome::Death, 300, "2026-12-13"));    // the day's attempt
    store.add(game(9000, Outcome::Win, 200, "2026-12-13"));     // a repeat
    store.add(game(200, Outcome::Timeout, 600, "2026-12-14"));
    store.add(game(7000, Outcome::Win, 100)); // not a daily dungeon
    ASSERT_TRUE(store.commitBatch());

    const auto daily = store.dailyScores();
    // The daily table keeps the 300 for 2026-12-13 and the 200 for 2026-12-14: the abandoned 100
    // is unfinished, the 9000 comes after the day's first finished attempt, and the 7000 has no
    // daily date.
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0].score, 300);
    EXPECT_EQ(daily[1].score, 200);
    // Giving a date limits the table to that day.
    const auto oneDay = store.dailyScores(10, "2026-12-14");
    ASSERT_EQ(oneDay.size(), 1u);
    EXPECT_EQ(oneDay[0].dailyDate, "2026-12-14");
    // A repeat still counts in the main table, and reads as a repeat there.
    const auto best = store.highScores();
    // The 9000 repeat tops the main table and is marked; the 7000 below it is not a daily game.
    EXPECT_EQ(best.front().score, 9000);
    EXPECT_TRUE(best.front().dailyRepeat);
    EXPECT_FALSE(best[1].dailyRepeat);
    EXPECT_FALSE(daily[0].dailyRepeat);
}

// A store written by the first version of the tables is brought forward, its games kept.
TEST_F(StoreTest, AnOlderStoreIsBroughtForward)
{
    // A version 1 store is built by hand: only the first migration's SQL runs, user_version is set
    // to 1, and one row with that version's columns goes in.
    std::filesystem::create_directories(m_folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, migrations().front().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA user_version = 1; INSERT INTO games (ended_at, outcome, score, "
                           "time_left, rooms_explored, treasure_found, exit_bonus, duration, "
                           "seed, player, version) VALUES (1, 'win', 6000, 100, 9, 3, 5000, 500, "
                           "7, 'Old', '0.9')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ScoreStore store(folder());
    // Opening the old file brings its tables forward without reporting a problem.
    EXPECT_EQ(store.problem(), "");
    GameResult withReplay = game(10);
    // The length 11 is passed so the string keeps the bytes after the NUL; with the 0xff byte this
    // checks that the replay is kept as raw bytes.
    withReplay.replay = std::string("Z\0\x01\xff replay", 11);
    const auto id = store.record(withReplay);
    ASSERT_TRUE(id);
    // Resetting the statistics leaves the high-score table with both games.
    ASSERT_TRUE(store.resetStatistics(2));
    const auto rows = store.highScores();
    ASSERT_EQ(rows.size(), 2u);
    // The old game's 6000 outranks the new game's 10.
    EXPECT_EQ(rows[0].playerName, "Old");
    // The old game stays and says it has no replay; the new one keeps its
    // bytes exactly.
    const auto history = store.history(10);
    ASSERT_EQ(history.size(), 2u);
    // history lists the old game first; it was stored before replays existed and reports none.
    EXPECT_FALSE(history[0].hasReplay);
    EXPECT_FALSE(store.replay(history[0].id));
    EXPECT_TRUE(history[1].hasReplay);
    EXPECT_EQ(store.replay(*id), withReplay.replay);
    EXPECT_EQ(store.game(*id)->score, 10);
    // An id past the newest game finds nothing.
    EXPECT_FALSE(store.game(*id + 1));

    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // After opening, the file's version matches the current schema version.
    EXPECT_EQ(sqlite3_column_int(st, 0), schemaVersion());
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Two copies of the game writing at once both record every game.
TEST_F(StoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    // Parent and child each open their own store and record 60 games at the same time, so 120 must
    // be stored.
    constexpr int PerProcess = 60;
    const auto writeGames = [this](int offset) {
        ScoreStore store(folder());
        int saved = 0;
        for (int i = 0; i < PerProcess; ++i)
            saved += store.record(game(offset + i)).has_value() ? 1 : 0;
        return saved;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(writeGames(10'000) == PerProcess ? 0 : 1);
    EXPECT_EQ(writeGames(20'000), PerProcess);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have exited normally with status 0, meaning all 60 of its games were saved.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ScoreStore store(folder());
    EXPECT_EQ(store.statistics().played, 2 * PerProcess);
}

TEST_F(StoreTest, AWriterHoldingTheFileTooLongCostsOneGameNotTheStore)
{
    // A 50 ms busy timeout makes the blocked record give up quickly.
    ScoreStore store(folder(), {.busyTimeoutMs = 50, .maxPageCount = 0});
    ASSERT_TRUE(store.record(game(1)));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the store from writing until it
    // commits.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.record(game(2)));
    // takeProblem hands over the message and clears it.
    EXPECT_EQ(store.takeProblem(),
              "Scores cannot be saved: another program kept the score file busy.");
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Once the lock is gone the same store writes again; games 1 and 3 are stored and game 2 is
    // lost.
    EXPECT_TRUE(store.record(game(3)));
    EXPECT_EQ(store.statistics().played, 2);
}

TEST_F(StoreTest, AFullDiskKeepsWhatWasSavedAndSaysSoOnce)
{
    // A limit of 12 pages caps the file, so the batches run out of room.
    ScoreStore store(folder(), {.busyTimeoutMs = 1000, .maxPageCount = 12});
    int saved = 0;
    for (int batch = 0; batch < 100; ++batch) {
        store.beginBatch();
        for (int i = 0; i < 25; ++i)
            store.add(game(i));
        // A failed commit ends the loop, so saved counts only committed batches.
        if (!store.commitBatch())
            break;
        saved += 25;
    }
    ASSERT_GT(saved, 0);
    // The limit is reached before all 100 batches of 25 are in.
    ASSERT_LT(saved, 2500);
    EXPECT_EQ(store.takeProblem(), "Scores cannot be saved: the disk is full.");
    // Single games may still fit in the last page; the same problem is not told again.
    for (int i = 0; i < 25 && store.record(game(5)); ++i)
        ++saved;
    // Within 26 tries single games run out of room as well.
    EXPECT_FALSE(store.record(game(5)));
    // The disk-full message was already taken once, so a second failure leaves no new one.
    EXPECT_EQ(store.takeProblem(), "");
    // Every game counted as saved is in the store, and nothing from the failed batch is.
    EXPECT_EQ(store.statistics().played, saved);
}

// A writer killed at any moment leaves a store that opens with every
// committed batch whole and nothing of a batch it was writing.
TEST_F(StoreTest, AWriterKilledAtAnyMomentLeavesWholeBatches)
{
    constexpr int Batch = 40;
    // A fixed seed makes the sleep lengths the same from run to run.
    std::mt19937 rng(7);
    std::int64_t committed = 0;
    for (int round = 0; round < 4; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child writes batches until it is killed, sending one byte each time a commit
        // returns.
        if (child == 0) {
            close(pipeEnds[0]);
            ScoreStore store(folder());
            for (;;) {
                store.beginBatch();
                for (int i = 0; i < Batch; ++i)
                    store.add(game(i));
                // A failed commit or write ends the child at once.
                if (!store.commitBatch())
                    _exit(1);
                const char done = 1;
                if (write(pipeEnds[1], &done, 1) != 1)
                    _exit(1);
            }
        }
        // With the parent's write end closed, reads reach end of file once the killed child's end
        // is gone.
        close(pipeEnds[1]);
        // Wait for a batch or two, then kill somewhere inside the next ones.
        char done = 0;
        // Two bytes mean two batches are known to be committed before the kill.
        for (int batches = 0; batches < 2; ++batches) {
            ASSERT_EQ(read(pipeEnds[0], &done, 1), 1);
            committed += Batch;
        }
        // The kill lands up to 40 ms later, somewhere in a later batch.
        usleep(static_cast<useconds_t>(rng() % 40'000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Bytes sent before the kill stand for further commits; the loop stops at end of file.
        while (read(pipeEnds[0], &done, 1) == 1)
            committed += Batch;
        close(pipeEnds[0]);

        ScoreStore store(folder());
        const std::int64_t played = store.statistics().played;
        EXPECT_EQ(store.problem(), "");
        // A store that opens cleanly must hold a whole number of batches.
        EXPECT_EQ(played % Batch, 0) << "a batch was split";
        // The batch being committed at the kill may or may not have made it.
        EXPECT_GE(played, committed);
        EXPECT_LE(played, committed + Batch);
        // The real count carries into the next round, so each round's bounds start from what is
        // actually on disk.
        committed = played;
    }
}

} // namespace
} // namespace gloam::records::test
