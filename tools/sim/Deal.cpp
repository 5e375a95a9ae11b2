#include "Deal.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gloam::sim {

namespace {

// Games are handed out in batches, few enough to keep every thread busy and
// large enough that the threads seldom meet at the lock.
constexpr std::int64_t BatchGames = 64;
// How many batches the threads may run ahead of the one being told.
constexpr std::int64_t BatchesAheadPerJob = 4;

// SplitMix64's finaliser: every bit of the input moves every bit of the output.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Dealer {
public:
    Dealer(std::int64_t games, int jobs)
        : m_batches((games + BatchGames - 1) / BatchGames), m_games(games),
          m_ahead(BatchesAheadPerJob * jobs)
    {
    }

    // The next batch to play, waiting while the threads are too far ahead;
    // nothing when the deal is over or stopped.
    std::optional<std::int64_t> nextBatch()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || m_next < m_told + m_ahead; });
        if (m_stopped || m_next >= m_batches)
            return std::nullopt;
        return m_next++;
    }

    std::int64_t firstGame(std::int64_t batch) const { return batch * BatchGames; }
    std::int64_t endGame(std::int64_t batch) const
    {
        return std::min(m_games, (batch + 1) * BatchGames);
    }

    void finished(std::int64_t batch, std::vector<GameRecord> records)
    {
        {
            std::lock_guard lock(m_mutex);
            m_done.emplace(batch, std::move(records));
        }
        m_changed.notify_all();
    }

    // Waits for the batch to be told next; nothing once every batch was told.
    std::optional<std::vector<GameRecord>> takeNext()
    {
        std::unique_lock lock(m_mutex);
        if (m_told >= m_batches)
            return std::nullopt;
        m_changed.wait(lock, [&] { return m_done.contains(m_told); });
        auto node = m_done.extract(m_told);
        ++m_told;
        lock.unlock();
        m_changed.notify_all();
        return std::move(node.mapped());
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    const std::int64_t m_batches, m_games, m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_next = 0; // the next batch to hand out
    std::int64_t m_told = 0; // the next batch to tell
    bool m_stopped = false;
    std::map<std::int64_t, std::vector<GameRecord>> m_done;
};

} // namespace

std::uint32_t DealtSeed(std::uint32_t seed, std::int64_t game)
{
    const auto key = (static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(game);
    return static_cast<std::uint32_t>(mix(key + 0x9e3779b97f4a7c15ULL) >> 32);
}

std::optional<std::string> PlayDeal(std::uint32_t seed, std::string_view gameData,
                                    std::int64_t games, int jobs,
                                    const std::function<bool(const GameRecord&)>& take,
                                    bool replays)
{
    // One session per thread, each started before any thread runs, so a
    // refused document is told once and nothing is played.
    std::vector<std::unique_ptr<PlaySession>> sessions;
    for (int i = 0; i < jobs; ++i) {
        sessions.push_back(std::make_unique<PlaySession>(seed, gameData));
        if (auto error = sessions.back()->start())
            return error;
        sessions.back()->recordReplays(replays);
    }

    Dealer dealer(games, jobs);
    std::vector<std::jthread> threads;
    for (auto& session : sessions)
        threads.emplace_back([&dealer, &session, seed] {
            while (const auto batch = dealer.nextBatch()) {
                std::vector<GameRecord> records;
                for (std::int64_t game = dealer.firstGame(*batch); game < dealer.endGame(*batch);
                     ++game)
                    records.push_back(session->playDealt(game, DealtSeed(seed, game)));
                dealer.finished(*batch, std::move(records));
            }
        });

    while (auto records = dealer.takeNext()) {
        for (const GameRecord& record : *records)
            if (!take(record)) {
                dealer.stop();
                return std::nullopt;
            }
    }
    return std::nullopt;
}

} // namespace gloam::sim
