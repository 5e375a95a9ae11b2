// Opening, creating and writing the score store.  The queries are in
// ScoreQueries.cpp, the rescue of a damaged file in StoreRescue.cpp.
#include "records/ScoreStore.h"

#include "records/Files.h"
#include "records/Schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace gloam::records {

using files::exists;

namespace {

constexpr const char* FileName = "scores.sqlite";

} // namespace

ScoreStore::ScoreStore(std::string folder) : ScoreStore(std::move(folder), Options{}) {}

ScoreStore::ScoreStore(std::string folder, Options options)
    : m_folder(std::move(folder)), m_options(options)
{
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
    if (!m_folder.empty())
        m_path = m_folder + "/" + FileName;
    if (!m_path.empty() && exists(m_path))
        openFile();
}

ScoreStore::~ScoreStore()
{
    // Games added to a batch that was never committed are written now.
    if (!m_pending.empty())
        writePending(nullptr);
    closeFile();
}

std::string ScoreStore::takeProblem()
{
    if (m_problem.empty() || m_problem == m_toldProblem)
        return {};
    m_toldProblem = m_problem;
    return m_problem;
}

void ScoreStore::setProblem(std::string text)
{
    m_problem = std::move(text);
}

void ScoreStore::setReadFailure(std::string text)
{
    m_readFailed = true;
    setProblem(std::move(text));
}

const char* ScoreStore::cannot() const
{
    return m_options.readOnly ? "Scores cannot be read: " : "Scores cannot be saved: ";
}

std::optional<std::int64_t> ScoreStore::record(const GameResult& result)
{
    // A game recorded on its own also carries any batch still waiting.
    m_pending.push_back(result);
    std::vector<std::int64_t> ids;
    m_batch = false;
    if (!writePending(&ids) || ids.empty())
        return std::nullopt;
    return ids.back();
}

void ScoreStore::beginBatch()
{
    m_batch = true;
}

bool ScoreStore::add(const GameResult& result)
{
    if (!m_batch)
        return record(result).has_value();
    m_pending.push_back(result);
    return true;
}

bool ScoreStore::commitBatch()
{
    m_batch = false;
    return writePending(nullptr);
}

bool ScoreStore::openForUse(Use use)
{
    // Another program (or this one's writer) may have moved a damaged file
    // aside and started a new one: the open file is then no longer the store.
    if ((m_mode == Mode::ReadWrite || m_mode == Mode::ReadOnly) && !isSameFile())
        closeFile();
    switch (m_mode) {
    case Mode::ReadWrite:
        return true;
    case Mode::ReadOnly:
        return use == Use::Read;
    case Mode::Unusable:
        return false;
    case Mode::Closed:
        break;
    }
    if (m_path.empty()) {
        if (use == Use::Write)
            setProblem(std::string(cannot()) + "there is no home folder to keep them in.");
        return false;
    }
    if (exists(m_path)) {
        if (openFile())
            return use == Use::Read || m_mode == Mode::ReadWrite;
        // A damaged file has just been moved aside: a write starts afresh.
        if (m_mode != Mode::Closed || exists(m_path) || use == Use::Read)
            return false;
    }
    // Nothing is made until there is something to write.
    if (use == Use::Read || m_options.readOnly)
        return false;
    return createFile() && openFile() && m_mode == Mode::ReadWrite;
}

bool ScoreStore::createFile()
{
    if (const int error = files::makeFolders(m_folder); error != 0) {
        setProblem(std::string(cannot()) + "the folder " + m_folder + " cannot be made (" +
                   std::strerror(error) + ").");
        return false;
    }
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another copy of the game may have made it a moment ago.
        if (errno == EEXIST)
            return true;
        setProblem(std::string(cannot()) + m_path + " cannot be made (" + std::strerror(errno) +
                   ").");
        return false;
    }
    ::close(fd);
    return true;
}

bool ScoreStore::isSameFile() const
{
    struct stat info {};
    return stat(m_path.c_str(), &info) == 0 && info.st_dev == m_fileDevice &&
           info.st_ino == m_fileNode;
}

bool ScoreStore::isEmptyFile() const
{
    struct stat info {};
    return stat(m_path.c_str(), &info) == 0 && info.st_size == 0;
}

bool ScoreStore::openFile()
{
    closeFile();
    m_inMemory = false;
    struct stat info {};
    if (stat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        setReadFailure(std::string(cannot()) + m_path + " is not a file.");
        return false;
    }
    m_fileDevice = info.st_dev;
    m_fileNode = info.st_ino;
    // An empty file holds no games; only a writer gives it the tables (it
    // may be this program's own, made a moment ago).
    if (m_options.readOnly && isEmptyFile()) {
        setReadFailure(std::string(cannot()) + m_path + " is empty.");
        return false;
    }
    int rc = SQLITE_CANTOPEN;
    bool readOnly = m_options.readOnly;
    if (!readOnly)
        rc = m_db.open(m_path, SQLITE_OPEN_READWRITE);
    if (rc != SQLITE_OK) {
        rc = m_db.open(m_path, SQLITE_OPEN_READONLY);
        readOnly = true;
    }
    if (rc != SQLITE_OK)
        return failOpen(rc);
    // SQLite opens a write-protected file read-only without a word.
    if (sqlite3_db_readonly(m_db.handle(), "main") == 1)
        readOnly = true;
    m_mode = readOnly ? Mode::ReadOnly : Mode::ReadWrite;
    if (readOnly && !m_options.readOnly)
        setProblem(std::string(cannot()) + m_path + " cannot be written.");

    if (const int busyRc = sqlite3_busy_timeout(m_db.handle(), m_options.busyTimeoutMs);
        busyRc != SQLITE_OK)
        return failOpen(busyRc);
    if (m_options.maxPageCount > 0 && !readOnly) {
        const std::string cap = "PRAGMA max_page_count = " + std::to_string(m_options.maxPageCount);
        std::int64_t pages = 0;
        if (const int capRc = m_db.queryInt(cap.c_str(), pages); capRc != SQLITE_OK)
            return failOpen(capRc);
    }
    return prepareSchema();
}

bool ScoreStore::prepareSchema()
{
    // The version and the tables are read in one snapshot: another copy of
    // the game may be giving a new file its tables at this moment.
    std::int64_t version = 0;
    std::int64_t entries = 0;
    int rc = m_db.exec("BEGIN");
    if (rc == SQLITE_OK)
        rc = m_db.queryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK)
        rc = m_db.queryInt("SELECT count(*) FROM sqlite_schema", entries);
    // A file with nothing in it yet gets the tables; any other must hold
    // exactly the tables of its version, or it is no store of ours: a
    // foreign file, or one whose tables were changed behind the game's back.
    const bool blank = version == 0 && entries == 0;
    if (rc == SQLITE_OK &&
        (isTruncated() || (version <= schemaVersion() && !blank && !hasSchemaOf(m_db, version))))
        rc = SQLITE_CORRUPT;
    if (!sqlite3_get_autocommit(m_db.handle()))
        m_db.exec("COMMIT");
    if (rc != SQLITE_OK)
        return failOpen(rc);

    if (version > schemaVersion()) {
        // Left exactly as it is: read through a read-only connection.
        m_newer = true;
        if (m_mode == Mode::ReadWrite) {
            if (rc = m_db.open(m_path, SQLITE_OPEN_READONLY); rc != SQLITE_OK)
                return failOpen(rc);
            sqlite3_busy_timeout(m_db.handle(), m_options.busyTimeoutMs);
        }
        m_mode = Mode::ReadOnly;
        // Only a writer has anything to say: its games cannot go in.
        if (!m_options.readOnly)
            setProblem(std::string(cannot()) + m_path +
                       " was written by a newer version of Gloamreach. It is left as it is, and "
                       "its scores are shown but no new ones are added.");
        return true;
    }

    if (version < schemaVersion() && m_mode == Mode::ReadWrite) {
        rc = m_db.exec("BEGIN IMMEDIATE");
        // Another copy of the game may have brought it forward meanwhile.
        if (rc == SQLITE_OK)
            rc = m_db.queryInt("PRAGMA user_version", version);
        if (rc == SQLITE_OK && version < schemaVersion())
            rc = applyMigrations(m_db, version);
        if (rc == SQLITE_OK)
            rc = m_db.exec("COMMIT");
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(m_db.handle()))
                m_db.exec("ROLLBACK");
            return failOpen(rc);
        }
    } else if (version < schemaVersion() && !readThroughMemory()) {
        return false;
    }

    // Preparing reads the tables' definitions, so a damaged schema shows now.
    if (m_mode == Mode::ReadWrite) {
        rc = m_insert.prepare(
            m_db, "INSERT INTO games (ended_at, outcome, score, time_left, rooms_explored, "
                  "treasure_found, exit_bonus, duration, seed, daily_date, daily_repeat, "
                  "kill_level, kill_name, player, version, replay) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
        if (rc == SQLITE_OK)
            rc = m_dailyTaken.prepare(m_db, "SELECT EXISTS (SELECT 1 FROM games WHERE daily_date = "
                                            "?1 AND outcome <> 'abandoned')");
        if (rc != SQLITE_OK)
            return failOpen(rc);
    }
    return true;
}

bool ScoreStore::readThroughMemory()
{
    // An older store that may not be changed is copied into memory and
    // brought forward there, so that every query reads today's tables.
    std::int64_t version = 0;
    sql::Connection memory;
    int rc = m_db.queryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK)
        rc = memory.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(memory.handle(), "main", m_db.handle(), "main");
        if (!copy) {
            rc = sqlite3_extended_errcode(memory.handle());
        } else {
            rc = sqlite3_backup_step(copy, -1);
            const int finishRc = sqlite3_backup_finish(copy);
            rc = rc == SQLITE_DONE ? finishRc : rc;
        }
    }
    if (rc == SQLITE_OK)
        rc = memory.exec("BEGIN");
    if (rc == SQLITE_OK)
        rc = applyMigrations(memory, version);
    if (rc == SQLITE_OK)
        rc = memory.exec("COMMIT");
    if (rc != SQLITE_OK)
        return failOpen(rc);
    m_db.take(memory);
    m_inMemory = true;
    m_mode = Mode::ReadOnly;
    return true;
}

bool ScoreStore::isTruncated()
{
    // A file cut short still opens; its missing pages would only show later.
    std::int64_t pages = 0;
    std::int64_t pageSize = 0;
    if (m_db.queryInt("PRAGMA page_count", pages) != SQLITE_OK ||
        m_db.queryInt("PRAGMA page_size", pageSize) != SQLITE_OK)
        return false;
    struct stat info {};
    if (stat(m_path.c_str(), &info) != 0)
        return false;
    return static_cast<std::int64_t>(info.st_size) < pages * pageSize;
}

bool ScoreStore::failOpen(int code)
{
    if (!recover(code)) {
        closeFile();
        // A newer version's file stays read-only whatever happens to it.
        m_mode = m_newer ? Mode::Unusable : Mode::Closed;
        m_readFailed = true;
    }
    return false;
}

void ScoreStore::closeFile()
{
    m_insert.finalize();
    m_dailyTaken.finalize();
    m_db.close();
    m_inMemory = false;
    if (m_mode != Mode::Unusable)
        m_mode = Mode::Closed;
}

std::string ScoreStore::describe(int code) const
{
    const std::string cannotText = cannot();
    switch (sql::primary(code)) {
    case SQLITE_FULL:
        return cannotText + "the disk is full.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return cannotText + "another program kept the score file busy.";
    case SQLITE_READONLY:
        return cannotText + m_path + " cannot be written.";
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return cannotText + m_path +
               (m_options.readOnly ? " cannot be opened." : " cannot be written.");
    case SQLITE_IOERR:
        return cannotText + "the disk failed while reading or writing " + m_path + ".";
    case SQLITE_NOMEM:
        return cannotText + "there is not enough memory.";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return cannotText + m_path + " is damaged.";
    default:
        return cannotText + sqlite3_errstr(code) + ".";
    }
}

bool ScoreStore::writePending(std::vector<std::int64_t>* ids)
{
    bool saved = false;
    // A file found damaged while writing is moved aside and the games go
    // into a fresh one: one more try.
    for (int attempt = 0; attempt < 2 && !saved; ++attempt) {
        if (!openForUse(Use::Write))
            break;
        if (ids)
            ids->clear();
        const int rc = insertAll(ids);
        saved = rc == SQLITE_OK;
        if (!saved && !recover(rc))
            break;
    }
    m_pending.clear();
    return saved;
}

int ScoreStore::insertAll(std::vector<std::int64_t>* ids)
{
    int rc = m_db.exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; rc == SQLITE_OK && i < m_pending.size(); ++i) {
        std::int64_t id = 0;
        rc = insertOne(m_pending[i], id);
        if (rc == SQLITE_OK && ids)
            ids->push_back(id);
    }
    if (rc == SQLITE_OK)
        rc = m_db.exec("COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(m_db.handle()))
        m_db.exec("ROLLBACK");
    return rc;
}

int ScoreStore::insertOne(const GameResult& result, std::int64_t& id)
{
    // The first finished attempt of a day's dungeon is the one ranked.
    bool repeat = false;
    if (!result.dailyDate.empty()) {
        int rc = m_dailyTaken.bind(1, result.dailyDate);
        if (rc == SQLITE_OK)
            rc = m_dailyTaken.step();
        if (rc != SQLITE_ROW) {
            m_dailyTaken.reset();
            return rc;
        }
        repeat = m_dailyTaken.int64At(0) != 0;
        if (rc = m_dailyTaken.reset(); rc != SQLITE_OK)
            return rc;
    }

    sql::Statement& s = m_insert;
    int rc = s.bind(1, result.endTime);
    const auto bindMore = [&rc](auto&& bindOne) {
        if (rc == SQLITE_OK)
            rc = bindOne();
    };
    bindMore([&] { return s.bind(2, outcomeName(result.outcome)); });
    bindMore([&] { return s.bind(3, std::int64_t{result.score}); });
    bindMore([&] { return s.bind(4, std::int64_t{result.timeLeft}); });
    bindMore([&] { return s.bind(5, std::int64_t{result.roomsExplored}); });
    bindMore([&] { return s.bind(6, std::int64_t{result.treasureFound}); });
    bindMore([&] { return s.bind(7, std::int64_t{result.exitBonus}); });
    bindMore([&] { return s.bind(8, std::int64_t{result.secondsPlayed}); });
    bindMore([&] { return s.bind(9, std::int64_t{result.seed}); });
    bindMore(
        [&] { return result.dailyDate.empty() ? s.bindNull(10) : s.bind(10, result.dailyDate); });
    bindMore([&] { return s.bind(11, std::int64_t{repeat ? 1 : 0}); });
    bindMore([&] { return s.bind(12, std::int64_t{result.killLevel}); });
    bindMore([&] { return s.bind(13, result.killName); });
    bindMore([&] { return s.bind(14, result.playerName); });
    bindMore([&] { return s.bind(15, result.version); });
    bindMore(
        [&] { return result.replay.empty() ? s.bindNull(16) : s.bindBlob(16, result.replay); });
    if (rc == SQLITE_OK) {
        rc = s.step();
        if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
            id = sqlite3_last_insert_rowid(m_db.handle());
        }
    }
    if (const int resetRc = s.reset(); rc == SQLITE_OK && resetRc != SQLITE_OK)
        rc = resetRc;
    return rc;
}

int ScoreStore::writeTransaction(const char* statementSql, std::int64_t value)
{
    sql::Statement statement;
    int rc = m_db.exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK)
        rc = statement.prepare(m_db, statementSql);
    if (rc == SQLITE_OK)
        rc = statement.bind(1, value);
    if (rc == SQLITE_OK)
        rc = statement.step();
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    statement.finalize();
    if (rc == SQLITE_OK)
        rc = m_db.exec("COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(m_db.handle()))
        m_db.exec("ROLLBACK");
    return rc;
}

} // namespace gloam::records
