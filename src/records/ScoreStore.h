// The score store: every game's result in an SQLite file, scores.sqlite, in
// the folder given (the game's data folder).
//
// Nothing here can stop a game: every failure leaves the store answering with
// what it can (empty tables at worst) and sets one problem text in plain
// words for the player.  The folder and the file are made on the first write,
// readable by the user alone.  A damaged file (SQLite finds it malformed, or
// its tables are not ours) is moved aside under a dated name, never
// overwritten or deleted, and whatever games can still be read from it are
// copied into a fresh store; a store written by a newer version is left as it
// is and only read.  Two programs may write the same store at once: each
// waits its turn (the busy timeout).
//
// Opening checks what is cheap (the file's length against its pages, the
// tables); the whole file is checked by checkIntegrity(), which the program
// runs off its window's thread when integrityCheckDue() says so.
#pragma once

#include "records/ScoreTypes.h"
#include "records/Sqlite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloam::records {

// The games read back from a damaged file (StoreRescue.cpp).
struct Salvage;

class ScoreStore {
public:
    struct Options {
        // How long a write waits for another program's write to finish.
        int busyTimeoutMs = 5000;
        // Caps the file's size in pages (0: no cap); lets tests fill the disk.
        std::int64_t maxPageCount = 0;
        // Only reads: creates nothing, brings no older store forward (it is
        // read through a copy in memory), changes nothing but moving a
        // damaged file aside with the games it still holds.
        bool readOnly = false;
        // The whole file is checked again after this many new games or
        // this many seconds, whichever comes first.
        std::int64_t checkEveryGames = 200;
        std::int64_t checkEverySeconds = 24 * 60 * 60;
    };

    // Opens the store of folder if its file exists; creates nothing yet.
    explicit ScoreStore(std::string folder);
    ScoreStore(std::string folder, Options options);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    const std::string& folder() const { return m_folder; }
    const std::string& filePath() const { return m_path; }
    // False once the store is known to be read-only (a newer version's file,
    // a file or folder that cannot be written).
    bool writable() const { return m_mode == Mode::ReadWrite || m_mode == Mode::Closed; }

    // Whether a read met a store it could not read (a folder in its place,
    // an empty or unreadable file, a lock held too long): the answers are
    // then empty, not the player's games.
    bool readFailed() const { return m_readFailed; }

    // The latest problem in plain words, empty when all went well.
    const std::string& problem() const { return m_problem; }
    // The latest problem if it has not been taken yet, so the player is told
    // once; the same problem arising again is not told again.
    std::string takeProblem();

    // Records one game in a transaction of its own, committed on return.
    // Gives the game's id, or nothing when it could not be saved.
    std::optional<std::int64_t> record(const GameResult& result);

    // Batches: games added after beginBatch() are written together by
    // commitBatch(), all or none.  A game added outside a batch is recorded
    // at once.  Returns whether every game of the batch was saved.
    void beginBatch();
    bool add(const GameResult& result);
    bool commitBatch();
    std::size_t pendingGames() const { return m_pending.size(); }

    // The best finished games, best first; equal scores rank the earlier game
    // higher.  Abandoned games never appear.
    std::vector<ScoreEntry> highScores(int limit = 10);
    // The same for the daily dungeons' first finished attempts: of one day
    // when date ("YYYY-MM-DD") is given, of every day otherwise.
    std::vector<ScoreEntry> dailyScores(int limit = 10, const std::string& date = {});
    // The most recently recorded game, if any.
    std::optional<std::int64_t> latestGame();
    // The same game's row (abandoned or not; its rank is 0), if any.
    std::optional<ScoreEntry> latestEntry();
    // The game's place in the high-score table of limit rows, if it has one.
    std::optional<std::int32_t> highScoreRank(std::int64_t id, int limit = 10);
    // The last limit games in the order they were played (rank 0).
    std::vector<ScoreEntry> history(int limit);
    // Game number id (rank 0), if it is stored.
    std::optional<ScoreEntry> game(std::int64_t id);
    // Game id's replay as stored; nothing when there is no such game or it
    // has no replay.
    std::optional<std::string> replay(std::int64_t id);

    // Read from the summary kept as games are added: as quick at a million
    // games as at one.
    Statistics statistics();
    // Starts the statistics afresh from now; the games themselves are kept.
    bool resetStatistics(std::int64_t time);

    // Whether the whole file is due for a check at time: never checked, or
    // enough games or time since the last check.
    bool integrityCheckDue(std::int64_t time);
    // Checks every page of the file; damage found is handled as on any read
    // (the readable games kept, the file moved aside).  Remembers the check
    // in the store.  False when damage was found or the check could not run.
    bool checkIntegrity(std::int64_t time);

private:
    enum class Mode { Closed, ReadWrite, ReadOnly, Unusable };
    enum class Use { Read, Write };

    bool openForUse(Use use);
    bool openFile();
    bool createFile();
    bool prepareSchema();
    bool isTruncated();
    bool isEmptyFile() const;
    bool isSameFile() const;
    bool fileExists() const;
    bool readThroughMemory();
    bool failOpen(int code);
    bool writePending(std::vector<std::int64_t>* ids);
    int insertAll(std::vector<std::int64_t>* ids);
    int insertOne(const GameResult& result, std::int64_t& id);
    int writeTransaction(const char* statementSql, std::int64_t value);
    bool recover(int code);
    void rescue();
    void rescueLocked();
    std::string moveAside();
    std::int64_t refill(const Salvage& salvage, std::string& failure);
    void closeFile();
    void setProblem(std::string text);
    void setReadFailure(std::string text);
    const char* cannot() const;
    std::string describe(int code) const;
    template <class Query> bool read(Query&& query);
    std::vector<ScoreEntry> entries(const char* querySql, int limit, const std::string& date);

    std::string m_folder;
    std::string m_path;
    Options m_options;
    Mode m_mode = Mode::Closed;
    sql::Connection m_db;
    sql::Statement m_insert;
    sql::Statement m_dailyTaken;
    bool m_newer = false;    // written by a newer version: only ever read
    bool m_inMemory = false; // an older store read through a copy in memory
    bool m_readFailed = false;
    std::uint64_t m_fileDevice = 0; // the open file, to notice it replaced
    std::uint64_t m_fileNode = 0;
    bool m_batch = false;
    std::vector<GameResult> m_pending;
    std::string m_problem;
    std::string m_toldProblem;
};

} // namespace gloam::records
