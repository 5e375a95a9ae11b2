// Stores finished games so that none is lost while the score store cannot
// take them: games it refuses (a lock held past the timeout, a full disk, a
// folder that cannot be written) are kept in the pending file, or in memory
// when even that cannot be written, and go in with the next game or the
// next retry(), from this program or any other that records into the folder.
//
// A Recorder is used from one thread at a time; the window runs one on a
// thread of its own so that no write holds up the screen.
#pragma once

#include "records/PendingGames.h"
#include "records/ScoreStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloam::records {

class Recorder {
public:
    explicit Recorder(std::string folder, ScoreStore::Options options = {});

    enum class Fate {
        Stored,   // in the store
        Kept,     // in the pending file, to go in later
        InMemory, // not even the pending file could be written: kept while this lives
    };
    struct Result {
        Fate fate = Fate::Stored;
        std::optional<std::int64_t> lastId; // the last game's row, when stored
    };

    // Stores games, oldest first, after any kept from before, in one
    // transaction.  Games the store refuses are kept.
    Result store(std::vector<GameResult> games);
    // Tries the kept games again; true when none is left waiting.
    bool retry();
    // Whether games are kept, in memory or in the pending file.
    bool hasWaiting() const;

    // Checks the whole store when it is due (see ScoreStore).
    void checkIfDue(std::int64_t time);

    ScoreStore& scoreStore() { return m_store; }
    const PendingGames& pendingGames() const { return m_pending; }

    // What went wrong that the player has not been told yet, in plain words;
    // each problem once.
    std::string takeProblem();

private:
    ScoreStore m_store;
    PendingGames m_pending;
    std::vector<GameResult> m_inMemory; // neither stored nor in the pending file
    std::string m_fileProblem;
};

} // namespace gloam::records
