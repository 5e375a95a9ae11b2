#include "records/Recorder.h"

#include "records/Files.h"

#include <iterator>
#include <utility>

namespace gloam::records {

Recorder::Recorder(std::string folder, ScoreStore::Options options)
    : m_store(folder, options), m_pending(folder)
{
}

Recorder::Result Recorder::store(std::vector<GameResult> games)
{
    // The lock keeps another program from taking the same kept games; a
    // folder that does not exist yet has no pending file to take.
    PendingGames::Lock lock(m_pending);
    std::vector<GameResult> all;
    std::size_t fromFile = 0;
    if (lock.locked()) {
        all = m_pending.read(m_fileProblem);
        fromFile = all.size();
    }
    all.insert(all.end(), m_inMemory.begin(), m_inMemory.end());
    const std::size_t unfiled = m_inMemory.size() + games.size();
    all.insert(all.end(), std::make_move_iterator(games.begin()),
               std::make_move_iterator(games.end()));
    if (all.empty())
        return {};

    m_store.beginBatch();
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        m_store.add(all[i]);
    if (const auto id = m_store.record(all.back())) {
        m_inMemory.clear();
        // Stored: the file's games are taken.  Should it stay behind, they
        // would be stored twice, which loses nothing.
        if (fromFile > 0)
            m_pending.write({});
        return {Fate::Stored, id};
    }

    // Refused: the file holds every waiting game, or keeps what it held and
    // the rest wait in memory.
    if (lock.locked() && m_pending.write(all) == 0) {
        m_inMemory.clear();
        return {Fate::Kept, std::nullopt};
    }
    m_inMemory.assign(all.end() - static_cast<std::ptrdiff_t>(unfiled), all.end());
    return {Fate::InMemory, std::nullopt};
}

bool Recorder::retry()
{
    if (!hasWaiting())
        return true;
    return store({}).fate == Fate::Stored;
}

bool Recorder::hasWaiting() const
{
    return !m_inMemory.empty() ||
           (!m_pending.filePath().empty() && files::exists(m_pending.filePath()));
}

void Recorder::checkIfDue(std::int64_t time)
{
    if (m_store.integrityCheckDue(time))
        m_store.checkIntegrity(time);
}

std::string Recorder::takeProblem()
{
    std::string text = std::exchange(m_fileProblem, {});
    std::string storeProblem = m_store.takeProblem();
    if (!text.empty() && !storeProblem.empty())
        text += "\n";
    return text + storeProblem;
}

} // namespace gloam::records
