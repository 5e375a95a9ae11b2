// What the score store answers: the high-score tables and the statistics.
// A query that fails answers with nothing (and a problem text); one that
// finds the file damaged moves it aside first.
#include "records/ScoreStore.h"

#include "util/Seeds.h"

#include <sqlite3.h>

#include <algorithm>

namespace gloam::records {

namespace {

// Stored outcome names, indexed by Outcome's numeric value, so their order must follow the enum's;
// outcomeName and outcomeFromName both rely on it.
constexpr std::string_view Outcomes[] = {"win", "death", "timeout", "abandoned"};

// Words the reports show for each outcome, kept in the same order as Outcomes.
constexpr std::string_view OutcomeWords[] = {"won", "died", "time out", "left"};

// Nine columns that entries() reads back by position; the trailing space lets a WHERE or ORDER BY
// clause follow directly, and the replay is only tested for NULL, not fetched.
constexpr const char* EntryColumns = "SELECT id, player, score, outcome, ended_at, seed, "
                                     "daily_date, replay IS NOT NULL, daily_repeat FROM games ";

} // namespace

std::string_view outcomeName(Outcome outcome)
{
    return Outcomes[static_cast<std::size_t>(outcome)];
}

GameResult storedGame(const GameEnd& end, std::uint32_t seed, bool daily, std::string playerName,
                      std::string version, std::int64_t endTime)
{
    GameResult row;
    // Copies only the GameEnd part of row, through a reference to its base; the remaining fields
    // come from the arguments.
    static_cast<GameEnd&>(row) = end;
    row.endTime = endTime;
    row.seed = seed;
    // Only a daily game gets a date, which DailyDate derives from the seed.
    if (daily)
        row.dailyDate = DailyDate(seed);
    row.playerName = std::move(playerName);
    row.version = std::move(version);
    return row;
}

std::string_view outcomeWord(Outcome outcome)
{
    return OutcomeWords[static_cast<std::size_t>(outcome)];
}

std::optional<Outcome> outcomeFromName(std::string_view name)
{
    // Linear search over the names; the position found is the enum value, and an unknown name
    // gives nullopt.
    for (std::size_t i = 0; i < std::size(Outcomes); ++i) {
        if (Outcomes[i] == name)
            return static_cast<Outcome>(i);
    }
    return std::nullopt;
}

// Runs query (which returns SQLite's result code) on the open store.  A
// damaged file is rescued and the query runs once more on what was kept; a
// store that cannot be read answers with nothing.
template <class Query> bool ScoreStore::read(Query&& query)
{
    // At most two tries: one rescue, then the query runs once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!openForUse(Use::Read))
            return false;
        const int rc = query();
        if (rc == SQLITE_OK)
            return true;
        // When recover returns false there is no retry, and m_readFailed is set.
        if (!recover(rc)) {
            m_readFailed = true;
            return false;
        }
    }
    return false;
}

std::vector<ScoreEntry> ScoreStore::entries(const char* querySql, int limit,
                                            const std::string& date)
{
    std::vector<ScoreEntry> rows;
    const bool ok = read([&] {
        sql::Statement statement;
        int rc = statement.prepare(m_db, std::string(EntryColumns) + querySql);
        if (rc == SQLITE_OK)
            rc = statement.bind(1, std::int64_t{std::max(limit, 0)});
        // Left unbound, ?2 is NULL: every day.
        if (rc == SQLITE_OK && !date.empty())
            rc = statement.bind(2, date);
        // Rank is the order in which rows arrive, 1 for the first; rc is reset to SQLITE_OK after
        // each row so stepping goes on until SQLITE_DONE or an error.
        while (rc == SQLITE_OK && (rc = statement.step()) == SQLITE_ROW) {
            ScoreEntry entry;
            entry.rank = static_cast<std::int32_t>(rows.size() + 1);
            entry.id = statement.int64At(0);
            entry.playerName = statement.textAt(1);
            entry.score = static_cast<std::int32_t>(statement.int64At(2));
            // An outcome text that is not among Outcomes is read as Death rather than dropping the
            // row.
            entry.outcome = outcomeFromName(statement.textAt(3)).value_or(Outcome::Death);
            entry.endTime = statement.int64At(4);
            entry.seed = static_cast<std::uint32_t>(statement.int64At(5));
            entry.dailyDate = statement.textAt(6);
            entry.hasReplay = statement.int64At(7) != 0;
            entry.dailyRepeat = statement.int64At(8) != 0;
            rows.push_back(std::move(entry));
            rc = SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    });
    // A failed read answers with an empty list rather than a partial one.
    if (!ok)
        rows.clear();
    return rows;
}

std::vector<ScoreEntry> ScoreStore::highScores(int limit)
{
    // Abandoned games are left out, and equal scores go to the lower id.
    return entries("WHERE outcome <> 'abandoned' ORDER BY score DESC, id LIMIT ?1", limit, {});
}

std::vector<ScoreEntry> ScoreStore::dailyScores(int limit, const std::string& date)
{
    // An empty date leaves ?2 NULL, so every day is ranked together; repeat attempts and abandoned
    // games are never ranked.
    return entries("WHERE daily_date IS NOT NULL AND daily_repeat = 0 AND outcome <> 'abandoned' "
                   "AND (?2 IS NULL OR daily_date = ?2) ORDER BY score DESC, id LIMIT ?1",
                   limit, date);
}

std::vector<ScoreEntry> ScoreStore::history(int limit)
{
    // Takes the newest limit games, then reverses them so the list runs oldest to newest; ranks
    // are cleared because this order is by id, not score.
    std::vector<ScoreEntry> rows = entries("ORDER BY id DESC LIMIT ?1", limit, {});
    std::reverse(rows.begin(), rows.end());
    for (ScoreEntry& row : rows)
        row.rank = 0;
    return rows;
}

std::optional<ScoreEntry> ScoreStore::game(std::int64_t id)
{
    // The id is bound as text to ?2, and the limit is one.
    std::vector<ScoreEntry> rows = entries("WHERE id = ?2 LIMIT ?1", 1, std::to_string(id));
    if (rows.empty())
        return std::nullopt;
    rows.front().rank = 0;
    return rows.front();
}

std::optional<std::string> ScoreStore::replay(std::int64_t id)
{
    std::optional<std::string> bytes;
    read([&] {
        sql::Statement statement;
        int rc = statement.prepare(m_db, "SELECT replay FROM games WHERE id = ?1");
        if (rc == SQLITE_OK)
            rc = statement.bind(1, id);
        // Reads at most one row; setting rc to SQLITE_DONE ends it as a success. A NULL replay and
        // a missing game both leave bytes empty.
        if (rc == SQLITE_OK && (rc = statement.step()) == SQLITE_ROW) {
            if (!statement.isNullAt(0))
                bytes = statement.blobAt(0);
            rc = SQLITE_DONE;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    });
    return bytes;
}

std::optional<std::int64_t> ScoreStore::latestGame()
{
    std::int64_t id = 0;
    const bool ok =
        read([&] { return m_db.queryInt("SELECT coalesce(max(id), 0) FROM games", id); });
    // Because of coalesce, an empty games table gives 0, which is reported as no game.
    if (!ok || id == 0)
        return std::nullopt;
    return id;
}

std::optional<ScoreEntry> ScoreStore::latestEntry()
{
    std::vector<ScoreEntry> rows = entries("ORDER BY id DESC LIMIT ?1", 1, {});
    if (rows.empty())
        return std::nullopt;
    rows.front().rank = 0;
    return rows.front();
}

std::optional<std::int32_t> ScoreStore::highScoreRank(std::int64_t id, int limit)
{
    // Ranks only within the first limit high scores; a game outside them, or an abandoned one,
    // gives nullopt.
    for (const ScoreEntry& entry : highScores(limit)) {
        if (entry.id == id)
            return entry.rank;
    }
    return std::nullopt;
}

Statistics ScoreStore::statistics()
{
    Statistics stats;
    const bool ok = read([&] {
        sql::Statement summary;
        int rc = summary.prepare(
            m_db, "SELECT played, won, finished, score_sum, best_score, current_streak, "
                  "longest_streak, fastest_win, total_seconds, since FROM statistics_summary");
        // The summary must have a row: an empty result is reported as SQLITE_CORRUPT so that
        // read() can rescue the file.
        if (rc != SQLITE_OK || (rc = summary.step()) != SQLITE_ROW)
            return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
        stats.played = summary.int64At(0);
        stats.won = summary.int64At(1);
        const std::int64_t finished = summary.int64At(2);
        // The mean is taken over finished games, not all games played; for example, a score_sum of
        // 900 over 3 finished games gives 300.
        if (finished > 0)
            stats.meanScore =
                static_cast<double>(summary.int64At(3)) / static_cast<double>(finished);
        if (!summary.isNullAt(4))
            stats.bestScore = static_cast<std::int32_t>(summary.int64At(4));
        stats.currentStreak = summary.int64At(5);
        stats.longestStreak = summary.int64At(6);
        if (!summary.isNullAt(7))
            stats.fastestWin = static_cast<std::int32_t>(summary.int64At(7));
        stats.totalSeconds = summary.int64At(8);
        if (!summary.isNullAt(9))
            stats.since = summary.int64At(9);
        // Won over played, so 3 wins in 4 games gives 0.75; with no games it is not computed.
        if (stats.played > 0)
            stats.winRate = static_cast<double>(stats.won) / static_cast<double>(stats.played);
        return SQLITE_OK;
    });
    return ok ? stats : Statistics{};
}

bool ScoreStore::resetStatistics(std::int64_t time)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!openForUse(Use::Write))
            return false;
        // Records the highest game id at the moment of the reset (0 with no games), so that the
        // statistics count from there on.
        const int rc = writeTransaction("INSERT INTO statistics_resets (after_game, made_at) "
                                        "VALUES ((SELECT coalesce(max(id), 0) FROM games), ?1)",
                                        time);
        if (rc == SQLITE_OK)
            return true;
        if (!recover(rc))
            return false;
    }
    return false;
}

} // namespace gloam::records
