#include "records/Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gloam::records {

namespace {

constexpr std::array<Migration, 5> Steps{{
    // Every game as it ended.  The outcome is stored as its word; the daily
    // date is "YYYY-MM-DD" for a daily dungeon and NULL otherwise.
    {1, R"sql(
CREATE TABLE games (
    id INTEGER PRIMARY KEY,
    ended_at INTEGER NOT NULL,
    outcome TEXT NOT NULL CHECK (outcome IN ('win', 'death', 'timeout', 'abandoned')),
    score INTEGER NOT NULL,
    time_left INTEGER NOT NULL,
    rooms_explored INTEGER NOT NULL,
    treasure_found INTEGER NOT NULL,
    exit_bonus INTEGER NOT NULL,
    duration INTEGER NOT NULL,
    seed INTEGER NOT NULL CHECK (seed BETWEEN 0 AND 4294967295),
    daily_date TEXT,
    daily_repeat INTEGER NOT NULL DEFAULT 0,
    kill_level INTEGER NOT NULL DEFAULT 0,
    kill_name TEXT NOT NULL DEFAULT '',
    player TEXT NOT NULL,
    version TEXT NOT NULL
);
)sql"},
    // Statistics count the games after the latest reset point; the tables
    // are read best first, so they are indexed that way.
    {2, R"sql(
CREATE TABLE statistics_resets (
    id INTEGER PRIMARY KEY,
    after_game INTEGER NOT NULL,
    made_at INTEGER NOT NULL
);
CREATE INDEX games_by_score ON games (score DESC, id) WHERE outcome <> 'abandoned';
CREATE INDEX games_daily_by_score ON games (score DESC, id)
    WHERE daily_date IS NOT NULL AND daily_repeat = 0 AND outcome <> 'abandoned';
CREATE INDEX games_by_daily_date ON games (daily_date) WHERE daily_date IS NOT NULL;
)sql"},
    // The statistics read every game since the reset in order: a narrow copy
    // of the columns they need is a fraction of the table's pages.
    {3, R"sql(
CREATE INDEX games_statistics ON games (id, outcome, score, duration);
)sql"},
    // The statistics kept as games are added, so that reading them costs the
    // same at a million games as at one; and when the whole file was last
    // checked for damage.
    {4, R"sql(
DROP INDEX games_statistics;
CREATE TABLE statistics_summary (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    after_game INTEGER NOT NULL DEFAULT 0,
    since INTEGER,
    played INTEGER NOT NULL DEFAULT 0,
    won INTEGER NOT NULL DEFAULT 0,
    finished INTEGER NOT NULL DEFAULT 0,
    score_sum INTEGER NOT NULL DEFAULT 0,
    best_score INTEGER,
    current_streak INTEGER NOT NULL DEFAULT 0,
    longest_streak INTEGER NOT NULL DEFAULT 0,
    fastest_win INTEGER,
    total_seconds INTEGER NOT NULL DEFAULT 0
);
INSERT INTO statistics_summary (id) VALUES (1);
CREATE TRIGGER games_counted AFTER INSERT ON games BEGIN
    UPDATE statistics_summary SET
        played = played + 1,
        won = won + (NEW.outcome = 'win'),
        finished = finished + (NEW.outcome <> 'abandoned'),
        score_sum = score_sum + iif(NEW.outcome <> 'abandoned', NEW.score, 0),
        best_score = iif(NEW.outcome <> 'abandoned' AND (best_score IS NULL OR NEW.score > best_score),
                         NEW.score, best_score),
        current_streak = iif(NEW.outcome = 'win', current_streak + 1, 0),
        longest_streak = max(longest_streak, iif(NEW.outcome = 'win', current_streak + 1, 0)),
        fastest_win = iif(NEW.outcome = 'win' AND (fastest_win IS NULL OR NEW.duration < fastest_win),
                          NEW.duration, fastest_win),
        total_seconds = total_seconds + max(NEW.duration, 0)
    WHERE id = 1 AND NEW.id > after_game;
END;
CREATE TRIGGER statistics_restarted AFTER INSERT ON statistics_resets BEGIN
    UPDATE statistics_summary SET
        after_game = NEW.after_game, since = NEW.made_at, played = 0, won = 0, finished = 0,
        score_sum = 0, best_score = NULL, current_streak = 0, longest_streak = 0,
        fastest_win = NULL, total_seconds = 0
    WHERE id = 1;
END;
CREATE TABLE store_checks (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    checked_at INTEGER NOT NULL,
    last_game INTEGER NOT NULL
);
)sql",
     recountStatistics},
    // Every game's replay, as the replay's own compact bytes; NULL for the
    // games stored before replays were kept.
    {5, R"sql(
ALTER TABLE games ADD COLUMN replay BLOB;
)sql"},
}};

// One entry of sqlite_schema as far as the store depends on it: its kind, its
// name, its table and, for a table, its columns.  The text that made it is
// left out, so that a store made by an equal statement written otherwise is
// still ours.
struct SchemaEntry {
    std::string type;
    std::string name;
    std::string table;
    std::string columns;
    auto operator<=>(const SchemaEntry&) const = default;
};

int readColumns(sql::Connection& db, SchemaEntry& entry)
{
    sql::Statement columns;
    int rc = columns.prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
    if (rc == SQLITE_OK)
        rc = columns.bind(1, entry.name);
    while (rc == SQLITE_OK && (rc = columns.step()) == SQLITE_ROW) {
        entry.columns += columns.textAt(0) + " " + columns.textAt(1) + " " + columns.textAt(2) +
                         " " + columns.textAt(3) + ";";
        rc = SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int readSchema(sql::Connection& db, std::vector<SchemaEntry>& entries)
{
    sql::Statement statement;
    // SQLite's own tables (sqlite_sequence, sqlite_stat1) come and go.
    int rc = statement.prepare(db, "SELECT type, name, tbl_name FROM sqlite_schema "
                                   "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while (rc == SQLITE_OK && (rc = statement.step()) == SQLITE_ROW) {
        entries.push_back({statement.textAt(0), statement.textAt(1), statement.textAt(2), {}});
        rc = SQLITE_OK;
    }
    statement.finalize();
    for (SchemaEntry& entry : entries) {
        if (rc == SQLITE_DONE && entry.type == "table" && readColumns(db, entry) != SQLITE_OK)
            rc = SQLITE_CORRUPT;
    }
    std::sort(entries.begin(), entries.end());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

std::span<const Migration> migrations()
{
    return Steps;
}

int schemaVersion()
{
    return Steps.back().version;
}

int applyMigrations(sql::Connection& db, std::int64_t from)
{
    for (const Migration& step : Steps) {
        if (step.version <= from)
            continue;
        if (const int rc = db.exec(step.sql); rc != SQLITE_OK)
            return rc;
        if (step.fill) {
            if (const int rc = step.fill(db); rc != SQLITE_OK)
                return rc;
        }
        const std::string setVersion = "PRAGMA user_version = " + std::to_string(step.version);
        if (const int rc = db.exec(setVersion.c_str()); rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

namespace {

// What the steps up to version make, made once in memory: the list is the
// only description of the tables there is.
const std::vector<SchemaEntry>* expectedSchema(std::int64_t version)
{
    static std::mutex lock;
    static std::map<std::int64_t, std::optional<std::vector<SchemaEntry>>> made;
    const std::lock_guard<std::mutex> guard(lock);
    auto [entry, isNew] = made.try_emplace(version);
    if (isNew) {
        sql::Connection model;
        bool built =
            model.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK;
        for (const Migration& step : Steps) {
            if (step.version <= version)
                built = built && model.exec(step.sql) == SQLITE_OK;
        }
        std::vector<SchemaEntry> entries;
        if (built && readSchema(model, entries) == SQLITE_OK)
            entry->second = std::move(entries);
    }
    return entry->second ? &*entry->second : nullptr;
}

} // namespace

bool hasSchemaOf(sql::Connection& db, std::int64_t version)
{
    if (version < 0 || version > schemaVersion())
        return false;
    const std::vector<SchemaEntry>* expected = expectedSchema(version);
    std::vector<SchemaEntry> found;
    return expected && readSchema(db, found) == SQLITE_OK && found == *expected;
}

int recountStatistics(sql::Connection& db)
{
    int rc = db.exec(
        "INSERT OR IGNORE INTO statistics_summary (id) VALUES (1);"
        "UPDATE statistics_summary SET (after_game, since) = (SELECT after_game, made_at FROM "
        "statistics_resets ORDER BY id DESC LIMIT 1) WHERE EXISTS (SELECT 1 FROM "
        "statistics_resets)");
    std::int64_t afterGame = 0;
    if (rc == SQLITE_OK)
        rc = db.queryInt("SELECT after_game FROM statistics_summary", afterGame);

    // One pass in the order the games were recorded gives the streaks.
    sql::Statement games;
    if (rc == SQLITE_OK)
        rc = games.prepare(db,
                           "SELECT outcome, score, duration FROM games WHERE id > ?1 ORDER BY id");
    if (rc == SQLITE_OK)
        rc = games.bind(1, afterGame);
    std::int64_t played = 0, won = 0, finished = 0, scoreSum = 0, current = 0, longest = 0,
                 seconds = 0;
    std::optional<std::int64_t> best;
    std::optional<std::int64_t> fastest;
    while (rc == SQLITE_OK && (rc = games.step()) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string outcome = games.textAt(0);
        const std::int64_t score = games.int64At(1);
        const std::int64_t duration = games.int64At(2);
        ++played;
        seconds += std::max<std::int64_t>(duration, 0);
        if (outcome != "abandoned") {
            ++finished;
            scoreSum += score;
            best = std::max(best.value_or(score), score);
        }
        if (outcome == "win") {
            ++won;
            longest = std::max(longest, ++current);
            fastest = std::min(fastest.value_or(duration), duration);
        } else {
            current = 0;
        }
    }
    games.finalize();
    if (rc != SQLITE_DONE)
        return rc;

    sql::Statement update;
    rc = update.prepare(db, "UPDATE statistics_summary SET played = ?1, won = ?2, finished = ?3, "
                            "score_sum = ?4, best_score = ?5, current_streak = ?6, "
                            "longest_streak = ?7, fastest_win = ?8, total_seconds = ?9");
    const std::int64_t counts[] = {played, won, finished, scoreSum};
    for (int i = 0; rc == SQLITE_OK && i < 4; ++i)
        rc = update.bind(i + 1, counts[i]);
    if (rc == SQLITE_OK)
        rc = best ? update.bind(5, *best) : update.bindNull(5);
    if (rc == SQLITE_OK)
        rc = update.bind(6, current);
    if (rc == SQLITE_OK)
        rc = update.bind(7, longest);
    if (rc == SQLITE_OK)
        rc = fastest ? update.bind(8, *fastest) : update.bindNull(8);
    if (rc == SQLITE_OK)
        rc = update.bind(9, seconds);
    if (rc == SQLITE_OK)
        rc = update.step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace gloam::records
