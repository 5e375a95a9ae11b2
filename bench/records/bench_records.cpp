// The score store at scale: recording 100,000 games, and the queries behind
// --scores and --stats, and opening the store, on a store of 100,000 games.
#include "records/Locations.h"
#include "records/ScoreStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace gloam::records;

constexpr int StoreGames = 100'000;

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
    game.duration = 600 - game.timeLeft;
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

} // namespace
