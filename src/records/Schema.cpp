#include "records/Schema.h"

#include <sqlite3.h>

#include <array>
#include <string>

namespace gloam::records {

namespace {

constexpr std::array<Migration, 3> Steps{{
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
}};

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
        const std::string setVersion = "PRAGMA user_version = " + std::to_string(step.version);
        if (const int rc = db.exec(setVersion.c_str()); rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace gloam::records
