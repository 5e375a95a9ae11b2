// A damaged score file: what can still be read from it is copied into a fresh
// store, and the file itself is moved aside whole, never overwritten or
// deleted.  Also the check of the whole file that finds damage before a
// query stumbles on it.
#include "records/ScoreStore.h"

#include "records/Files.h"
#include "records/Locations.h"
#include "records/Schema.h"
#include "util/TextUtilities.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace gloam::records {

// One game as the damaged file holds it, with its row's own numbers.
struct SalvagedGame {
    std::int64_t id = 0;
    std::int64_t dailyRepeat = 0;
    GameResult game;
};

struct SalvagedReset {
    std::int64_t id = 0;
    std::int64_t afterGame = 0;
    std::int64_t madeAt = 0;
};

struct Salvage {
    std::vector<SalvagedGame> games;
    std::vector<SalvagedReset> resets;
};

namespace {

constexpr const char* GameColumnsBefore = "SELECT id, ended_at, outcome, score, time_left, "
                                          "rooms_explored, treasure_found, exit_bonus, "
                                          "duration, seed, daily_date, daily_repeat, "
                                          "kill_level, kill_name, player, version, ";

// The games' columns; a file from before replays were kept has NULL for
// the replay.
std::string gameColumns(sql::Connection& db)
{
    std::int64_t replays = 0;
    db.queryInt("SELECT count(*) FROM pragma_table_info('games') WHERE name = 'replay'", replays);
    return std::string(GameColumnsBefore) + (replays > 0 ? "replay" : "NULL") + " FROM games ";
}

// How far past the last readable game the search for more goes when the
// file cannot tell where its games end: well past what one damaged page of
// the table's tree can hide.
constexpr std::int64_t SearchAhead = 20'000;

bool readGame(const sql::Statement& row, SalvagedGame& out)
{
    const auto outcome = outcomeFromName(row.textAt(2));
    const std::int64_t seed = row.int64At(9);
    // A value no game can have is no game: the row would not go back in.
    if (!outcome || seed < 0 || seed > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto int32At = [&row](int column) {
        return static_cast<std::int32_t>(row.int64At(column));
    };
    out.id = row.int64At(0);
    out.game.endTime = row.int64At(1);
    out.game.outcome = *outcome;
    out.game.score = int32At(3);
    out.game.timeLeft = int32At(4);
    out.game.roomsExplored = int32At(5);
    out.game.treasureFound = int32At(6);
    out.game.exitBonus = int32At(7);
    out.game.secondsPlayed = int32At(8);
    out.game.seed = static_cast<std::uint32_t>(seed);
    out.game.dailyDate = row.isNullAt(10) ? std::string() : row.textAt(10);
    out.dailyRepeat = row.int64At(11);
    out.game.killLevel = int32At(12);
    out.game.killName = row.textAt(13);
    out.game.playerName = row.textAt(14);
    out.game.version = row.textAt(15);
    out.game.replay = row.blobAt(16);
    return true;
}

// Reads the games in order from after; gives SQLITE_DONE at the end, or the
// error that stopped the reading with every game before it kept.
int readGamesFrom(sql::Connection& db, std::int64_t after, std::vector<SalvagedGame>& games,
                  std::int64_t& last)
{
    sql::Statement scan;
    int rc = scan.prepare(db, gameColumns(db) + "WHERE id > ?1 ORDER BY id");
    if (rc == SQLITE_OK)
        rc = scan.bind(1, after);
    while (rc == SQLITE_OK && (rc = scan.step()) == SQLITE_ROW) {
        rc = SQLITE_OK;
        last = scan.int64At(0);
        SalvagedGame game;
        if (readGame(scan, game))
            games.push_back(std::move(game));
    }
    return rc;
}

// Every game that can be read.  A scan stops at the first bad page; past
// it, each game is looked for on its own, since a lookup reads only the
// pages on the way to its one row, until a scan can go on again.
void salvageGames(sql::Connection& db, std::vector<SalvagedGame>& games)
{
    std::int64_t end = 0;
    const bool endKnown = db.queryInt("SELECT coalesce(max(id), 0) FROM games", end) == SQLITE_OK;
    sql::Statement lookup;
    if (lookup.prepare(db, gameColumns(db) + "WHERE id = ?1") != SQLITE_OK)
        return;
    std::int64_t last = 0;
    for (;;) {
        const int rc = readGamesFrom(db, last, games, last);
        if (rc == SQLITE_DONE || sql::primary(rc) == SQLITE_NOMEM)
            return;
        const std::int64_t limit = endKnown && end > last ? end : last + SearchAhead;
        bool found = false;
        while (!found && last < limit) {
            ++last;
            lookup.reset();
            if (lookup.bind(1, last) == SQLITE_OK && lookup.step() == SQLITE_ROW) {
                SalvagedGame game;
                if (readGame(lookup, game))
                    games.push_back(std::move(game));
                found = true;
            }
        }
        if (!found)
            return;
    }
}

void salvageResets(sql::Connection& db, std::vector<SalvagedReset>& resets)
{
    sql::Statement scan;
    int rc = scan.prepare(db, "SELECT id, after_game, made_at FROM statistics_resets ORDER BY id");
    while (rc == SQLITE_OK && scan.step() == SQLITE_ROW)
        resets.push_back({scan.int64At(0), scan.int64At(1), scan.int64At(2)});
}

std::string gamesText(std::int64_t count)
{
    return DigitsInThrees(count) + (count == 1 ? " game" : " games");
}

} // namespace

bool ScoreStore::recover(int code)
{
    const int kind = sql::primary(code);
    // A newer version's file is only read, whatever its tables hold; the
    // player has been told why already.
    if (m_newer) {
        if (m_options.readOnly)
            setProblem(std::string(cannot()) + m_path +
                       " was written by a newer version of Gloamreach, whose tables this "
                       "version cannot read.");
        return false;
    }
    if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB) {
        rescue();
        return m_mode == Mode::Closed;
    }
    // The tables may have been changed behind the game's back: a second look
    // at the file tells a store no longer ours from a plain failure.
    if ((kind == SQLITE_ERROR || kind == SQLITE_SCHEMA) && !m_inMemory && fileExists()) {
        closeFile();
        if (openFile()) {
            setProblem(describe(code));
            return false;
        }
        return m_mode == Mode::Closed && !m_readFailed;
    }
    setProblem(describe(code));
    return false;
}

bool ScoreStore::fileExists() const
{
    return !m_path.empty() && files::exists(m_path);
}

void ScoreStore::rescue()
{
    closeFile();
    // One rescuer at a time, across threads and programs: whoever comes
    // second finds the file already replaced and simply opens the new one.
    const int guard = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool locked = files::lockWithin(guard, 30'000);
    const bool mine = (locked || guard < 0) && isSameFile();
    if (mine)
        rescueLocked();
    if (guard >= 0)
        ::close(guard);
}

void ScoreStore::rescueLocked()
{
    Salvage salvage;
    {
        sql::Connection damaged;
        if (damaged.open(m_path, SQLITE_OPEN_READONLY) == SQLITE_OK) {
            sqlite3_busy_timeout(damaged.handle(), m_options.busyTimeoutMs);
            salvageGames(damaged, salvage.games);
            salvageResets(damaged, salvage.resets);
        }
    }
    const std::string target = moveAside();
    if (target.empty())
        return;
    std::string text =
        "The score file " + m_path + " was damaged and has been moved to " + target + ". ";
    if (salvage.games.empty()) {
        text += "None of its games could be read; a new score file starts with the next game.";
    } else {
        std::string failure;
        const std::int64_t kept = refill(salvage, failure);
        if (failure.empty())
            text += gamesText(kept) + " could still be read and " + (kept == 1 ? "was" : "were") +
                    " copied into a new score file.";
        else
            text += gamesText(static_cast<std::int64_t>(salvage.games.size())) +
                    " could still be read but not copied into a new score file (" + failure +
                    "); they are kept in the damaged file.";
    }
    setProblem(text);
}

std::string ScoreStore::moveAside()
{
    closeFile();
    const std::string target = files::asideName(m_path, now());
    if (const int error = files::renameNew(m_path, target); error != 0) {
        m_mode = Mode::Unusable;
        setReadFailure(std::string(cannot()) + m_path + " is damaged and cannot be moved aside (" +
                       std::strerror(error) + "). It is left as it is.");
        return {};
    }
    // A journal left beside the file belongs to it and goes with it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (files::exists(m_path + suffix))
            files::renameNew(m_path + suffix, target + suffix);
    }
    m_mode = Mode::Closed;
    return target;
}

std::int64_t ScoreStore::refill(const Salvage& salvage, std::string& failure)
{
    // Made like any new store, but on a connection of its own: a store that
    // only reads copies the games all the same, as moving the file aside
    // would otherwise take them out of the tables.
    const std::string problemBefore = m_problem;
    if (!createFile()) {
        failure = m_problem;
        m_problem = problemBefore;
        return 0;
    }
    sql::Connection fresh;
    int rc = fresh.open(m_path, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(fresh.handle(), m_options.busyTimeoutMs);
    if (rc == SQLITE_OK)
        rc = fresh.exec("BEGIN IMMEDIATE");
    std::int64_t version = 0;
    std::int64_t entries = 0;
    if (rc == SQLITE_OK)
        rc = fresh.queryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK)
        rc = fresh.queryInt("SELECT count(*) FROM sqlite_schema", entries);
    // Another copy of the game may have started the new file already.
    if (rc == SQLITE_OK && version == 0 && entries == 0)
        rc = applyMigrations(fresh, 0);
    else if (rc == SQLITE_OK && (version != schemaVersion() || !hasSchemaOf(fresh, version)))
        rc = SQLITE_CORRUPT;
    std::int64_t newest = 0;
    if (rc == SQLITE_OK)
        rc = fresh.queryInt("SELECT coalesce(max(id), 0) FROM games", newest);
    // The games keep their numbers (the latest game, the statistics' reset
    // points) unless the new file has games of its own already.
    const bool keepIds = newest == 0;
    sql::Statement insert;
    if (rc == SQLITE_OK)
        rc = insert.prepare(
            fresh, "INSERT INTO games (id, ended_at, outcome, score, time_left, rooms_explored, "
                   "treasure_found, exit_bonus, duration, seed, daily_date, daily_repeat, "
                   "kill_level, kill_name, player, version, replay) VALUES (?1, ?2, ?3, ?4, ?5, "
                   "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
    std::int64_t kept = 0;
    for (std::size_t i = 0; rc == SQLITE_OK && i < salvage.games.size(); ++i) {
        const SalvagedGame& row = salvage.games[i];
        const GameResult& game = row.game;
        rc = keepIds ? insert.bind(1, row.id) : insert.bindNull(1);
        const std::int64_t numbers[] = {game.endTime,       0,
                                        game.score,         game.timeLeft,
                                        game.roomsExplored, game.treasureFound,
                                        game.exitBonus,     game.secondsPlayed,
                                        game.seed};
        for (int column = 0; rc == SQLITE_OK && column < 9; ++column)
            rc = column == 1 ? insert.bind(3, outcomeName(game.outcome))
                             : insert.bind(column + 2, numbers[column]);
        if (rc == SQLITE_OK)
            rc = game.dailyDate.empty() ? insert.bindNull(11) : insert.bind(11, game.dailyDate);
        if (rc == SQLITE_OK)
            rc = insert.bind(12, row.dailyRepeat);
        if (rc == SQLITE_OK)
            rc = insert.bind(13, std::int64_t{game.killLevel});
        if (rc == SQLITE_OK)
            rc = insert.bind(14, game.killName);
        if (rc == SQLITE_OK)
            rc = insert.bind(15, game.playerName);
        if (rc == SQLITE_OK)
            rc = insert.bind(16, game.version);
        if (rc == SQLITE_OK)
            rc = game.replay.empty() ? insert.bindNull(17) : insert.bindBlob(17, game.replay);
        if (rc == SQLITE_OK)
            rc = insert.step();
        insert.reset();
        // A row the damage left with a value the table refuses is no game.
        if (rc == SQLITE_DONE)
            ++kept;
        if (rc == SQLITE_DONE || sql::primary(rc) == SQLITE_CONSTRAINT)
            rc = SQLITE_OK;
    }
    insert.finalize();
    if (keepIds) {
        sql::Statement reset;
        if (rc == SQLITE_OK)
            rc = reset.prepare(fresh, "INSERT INTO statistics_resets (id, after_game, made_at) "
                                      "VALUES (?1, ?2, ?3)");
        for (const SalvagedReset& row : salvage.resets) {
            if (rc != SQLITE_OK)
                break;
            rc = reset.bind(1, row.id);
            if (rc == SQLITE_OK)
                rc = reset.bind(2, row.afterGame);
            if (rc == SQLITE_OK)
                rc = reset.bind(3, row.madeAt);
            if (rc == SQLITE_OK)
                rc = reset.step();
            reset.reset();
            if (rc == SQLITE_DONE || sql::primary(rc) == SQLITE_CONSTRAINT)
                rc = SQLITE_OK;
        }
    }
    // The copies came in out of step with their reset points: counted anew.
    if (rc == SQLITE_OK)
        rc = recountStatistics(fresh);
    if (rc == SQLITE_OK)
        rc = fresh.exec("COMMIT");
    if (rc != SQLITE_OK) {
        failure = sqlite3_errstr(rc);
        if (fresh.isOpen() && !sqlite3_get_autocommit(fresh.handle()))
            fresh.exec("ROLLBACK");
        return 0;
    }
    return kept;
}

bool ScoreStore::integrityCheckDue(std::int64_t time)
{
    if (m_options.readOnly || !openForUse(Use::Read) || m_inMemory)
        return false;
    sql::Statement check;
    if (check.prepare(m_db, "SELECT checked_at, last_game, (SELECT coalesce(max(id), 0) FROM "
                            "games) FROM store_checks") != SQLITE_OK)
        return false;
    const int rc = check.step();
    if (rc == SQLITE_DONE)
        return true;
    if (rc != SQLITE_ROW)
        return false;
    return time - check.int64At(0) >= m_options.checkEverySeconds || time < check.int64At(0) ||
           check.int64At(2) - check.int64At(1) >= m_options.checkEveryGames;
}

bool ScoreStore::checkIntegrity(std::int64_t time)
{
    if (!openForUse(Use::Read))
        return !m_readFailed;
    if (m_inMemory)
        return true;
    std::string verdict;
    sql::Statement check;
    // One finding is enough to act on; the rest would only cost time.
    int rc = check.prepare(m_db, "PRAGMA integrity_check(1)");
    if (rc == SQLITE_OK && (rc = check.step()) == SQLITE_ROW) {
        verdict = check.textAt(0);
        rc = SQLITE_OK;
    }
    check.finalize();
    if (rc == SQLITE_OK && verdict != "ok")
        rc = SQLITE_CORRUPT;
    if (rc != SQLITE_OK) {
        recover(rc);
        return false;
    }
    if (m_mode == Mode::ReadWrite)
        writeTransaction("INSERT OR REPLACE INTO store_checks (id, checked_at, last_game) "
                         "VALUES (1, ?1, (SELECT coalesce(max(id), 0) FROM games))",
                         time);
    return true;
}

} // namespace gloam::records
