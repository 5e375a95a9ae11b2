// The score store at scale: recording 100,000 games, and the queries behind
// --scores and --stats, and opening the store, on a store of 100,000 games;
// and every query the score windows wait for on a store of 1,000,000 games,
// with the background check and the old way of counting the statistics
// (every game read again) for comparison.
#include "records/Locations.h"
#include "records/Schema.h"
#include "records/ScoreStore.h"
#include "records/Sqlite.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace gloam::records;

constexpr int StoreGames = 100'000;
constexpr int MillionGames = 1'000'000;

// A temporary folder removed when the benchmark program ends.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloam-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string folder(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

TempFolder& temp()
{
    static TempFolder folder;
    return folder;
}

// Games like the bot's: about seven in ten won, a daily dungeon now and then.
GameResult randomGame(std::mt19937& rng, int index)
{
    GameResult game;
    const bool won = rng() % 10 < 7;
    game.outcome = won ? Outcome::Win : (rng() % 2 ? Outcome::Death : Outcome::Timeout);
    if (rng() % 50 == 0)
        game.outcome = Outcome::Abandoned;
    game.timeLeft = static_cast<std::int32_t>(rng() % 600);
    game.roomsExplored = static_cast<std::int32_t>(rng() % 16);
    game.treasureFound = static_cast<std::int32_t>(rng() % 7);
    game.exitBonus = won ? 5000 : 0;
    game.score = 5 * game.timeLeft + 100 * std::min(game.roomsExplored, 10) +
                 200 * std::min(game.treasureFound, 5) + game.exitBonus;
    game.secondsPlayed = 600 - game.timeLeft;
    game.endTime = 1'790'000'000 + index * 700LL;
    game.seed = static_cast<std::uint32_t>(rng());
    if (rng() % 20 == 0)
        game.dailyDate = utcDate(game.endTime);
    game.killLevel = static_cast<std::int32_t>(rng() % 8);
    game.killName = "Goblin";
    game.playerName = "Ada Lovelace";
    game.version = "1.0";
    return game;
}

// Records count games, committing every batch games.
bool fill(ScoreStore& store, int count, int batch)
{
    std::mt19937 rng(1);
    bool ok = true;
    for (int start = 0; start < count && ok; start += batch) {
        store.beginBatch();
        for (int i = start; i < std::min(count, start + batch); ++i)
            store.add(randomGame(rng, i));
        ok = store.commitBatch();
    }
    return ok;
}

// The shared store of 100,000 games, made once.
const std::string& bigStore()
{
    static const std::string folder = [] {
        const std::string path = temp().folder("big");
        ScoreStore store(path);
        if (!fill(store, StoreGames, 10'000))
            std::abort();
        return path;
    }();
    return folder;
}

// The shared store of 1,000,000 games, made once (about a minute).
const std::string& millionStore()
{
    static const std::string folder = [] {
        const std::string path = temp().folder("million");
        ScoreStore store(path);
        if (!fill(store, MillionGames, 50'000))
            std::abort();
        return path;
    }();
    return folder;
}

void BM_Record100kGames(benchmark::State& state)
{
    const int batch = static_cast<int>(state.range(0));
    int run = 0;
    for (auto _ : state) {
        const std::string folder = temp().folder("record-" + std::to_string(run++));
        ScoreStore store(folder);
        if (!fill(store, StoreGames, batch))
            state.SkipWithError("recording failed");
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * StoreGames);
}
BENCHMARK(BM_Record100kGames)
    ->Arg(1000)
    ->Arg(StoreGames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One game at the end of a game: its own transaction, on a store already big.
void BM_RecordOneGame(benchmark::State& state)
{
    ScoreStore store(bigStore());
    std::mt19937 rng(2);
    for (auto _ : state) {
        if (!store.record(randomGame(rng, StoreGames)))
            state.SkipWithError("recording failed");
    }
}
BENCHMARK(BM_RecordOneGame)->Unit(benchmark::kMillisecond)->Iterations(20);

// What --scores does: open the store, read both tables and the latest game.
void BM_ScoresOnBigStore(benchmark::State& state)
{
    const std::string& folder = bigStore();
    for (auto _ : state) {
        ScoreStore store(folder);
        benchmark::DoNotOptimize(store.highScores());
        benchmark::DoNotOptimize(store.dailyScores());
        benchmark::DoNotOptimize(store.latestGame());
    }
}
BENCHMARK(BM_ScoresOnBigStore)->Unit(benchmark::kMillisecond);

// What --stats does: open the store and count every game since the reset.
void BM_StatsOnBigStore(benchmark::State& state)
{
    const std::string& folder = bigStore();
    for (auto _ : state) {
        ScoreStore store(folder);
        benchmark::DoNotOptimize(store.statistics());
    }
}
BENCHMARK(BM_StatsOnBigStore)->Unit(benchmark::kMillisecond);

// Opening the store at start-up: with 100,000 games and with none yet.
void BM_OpenBigStore(benchmark::State& state)
{
    const std::string& folder = bigStore();
    for (auto _ : state) {
        ScoreStore store(folder);
        benchmark::DoNotOptimize(store.writable());
    }
}
BENCHMARK(BM_OpenBigStore)->Unit(benchmark::kMicrosecond);

void BM_OpenMissingStore(benchmark::State& state)
{
    const std::string folder = temp().folder("none");
    for (auto _ : state) {
        ScoreStore store(folder);
        benchmark::DoNotOptimize(store.writable());
    }
}
BENCHMARK(BM_OpenMissingStore)->Unit(benchmark::kMicrosecond);

// What the statistics window waits for as it opens: the figures and the
// latest game's seed.
void BM_StatisticsWindowAtAMillion(benchmark::State& state)
{
    ScoreStore store(millionStore());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.statistics());
        benchmark::DoNotOptimize(store.latestEntry());
    }
}
BENCHMARK(BM_StatisticsWindowAtAMillion)->Unit(benchmark::kMillisecond);

// The same on a store opened afresh, as --stats does.
void BM_OpenAndStatisticsAtAMillion(benchmark::State& state)
{
    const std::string& folder = millionStore();
    for (auto _ : state) {
        ScoreStore store(folder);
        benchmark::DoNotOptimize(store.statistics());
        benchmark::DoNotOptimize(store.latestEntry());
    }
}
BENCHMARK(BM_OpenAndStatisticsAtAMillion)->Unit(benchmark::kMillisecond);

// What the high-score window waits for: both tables and the latest game.
void BM_HighScoresWindowAtAMillion(benchmark::State& state)
{
    ScoreStore store(millionStore());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.highScores(10));
        benchmark::DoNotOptimize(store.dailyScores(10));
        benchmark::DoNotOptimize(store.latestGame());
    }
}
BENCHMARK(BM_HighScoresWindowAtAMillion)->Unit(benchmark::kMillisecond);

// The window's check after a game: its place among the ten best.
void BM_HighScoreRankAtAMillion(benchmark::State& state)
{
    ScoreStore store(millionStore());
    const auto latest = store.latestGame().value_or(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.highScoreRank(latest));
}
BENCHMARK(BM_HighScoreRankAtAMillion)->Unit(benchmark::kMillisecond);

// The old way: every game since the reset read to count the figures, as the
// statistics did before the summary (and as a rescued store is counted).
void BM_CountingEveryGameAtAMillion(benchmark::State& state)
{
    sql::Connection db;
    if (db.open(millionStore() + "/scores.sqlite", SQLITE_OPEN_READWRITE) != SQLITE_OK)
        state.SkipWithError("cannot open");
    for (auto _ : state) {
        db.exec("BEGIN");
        if (recountStatistics(db) != SQLITE_OK)
            state.SkipWithError("counting failed");
        db.exec("ROLLBACK");
    }
}
BENCHMARK(BM_CountingEveryGameAtAMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statistics window's reset, then the figures read again.
void BM_ResetStatisticsAtAMillion(benchmark::State& state)
{
    ScoreStore store(millionStore());
    std::int64_t time = 1'900'000'000;
    for (auto _ : state) {
        if (!store.resetStatistics(++time))
            state.SkipWithError("reset failed");
        benchmark::DoNotOptimize(store.statistics());
    }
}
BENCHMARK(BM_ResetStatisticsAtAMillion)->Unit(benchmark::kMillisecond)->Iterations(10);

// A game stored at the end of a game (on the writer thread), the summary
// kept up to date by it.
void BM_RecordOneGameAtAMillion(benchmark::State& state)
{
    ScoreStore store(millionStore());
    std::mt19937 rng(3);
    for (auto _ : state) {
        if (!store.record(randomGame(rng, MillionGames)))
            state.SkipWithError("recording failed");
    }
}
BENCHMARK(BM_RecordOneGameAtAMillion)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole-file check, run off the window's thread once a day or every
// 200 games.
void BM_IntegrityCheckAtAMillion(benchmark::State& state)
{
    ScoreStore store(millionStore());
    std::int64_t time = 1'900'000'000;
    for (auto _ : state) {
        if (!store.checkIntegrity(++time))
            state.SkipWithError("the check found damage");
    }
}
BENCHMARK(BM_IntegrityCheckAtAMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
