// The start-up load of the game data and the dungeon built for each new game.
#include "data/DungeonGenerator.h"
#include "data/GameData.h"
#include "data/GameState.h"
#include "util/Random.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace gloam {
namespace {

// Reads the file at GLOAM_GAMEDATA_PATH once, on the first call, and keeps it for the program's
// life. Every benchmark therefore parses the same bytes, and the read is never timed. A file that
// cannot be opened gives an empty document.
const std::string& Document()
{
    static const std::string document = [] {
        std::ifstream in(GLOAM_GAMEDATA_PATH, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return document;
}

void BM_LoadGameData(benchmark::State& bench)
{
    const std::string& document = Document();
    // Each iteration parses into fresh tables, so nothing carries over between iterations. A parse
    // error stops the run with its message.
    for (auto _ : bench) {
        GameTables tables;
        const auto error = LoadGameData(document, tables);
        if (error) {
            bench.SkipWithError(error->message().c_str());
            break;
        }
        benchmark::DoNotOptimize(tables);
    }
    // Iterations times document size, so the report shows parse throughput.
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(document.size()));
}
BENCHMARK(BM_LoadGameData);

void BM_GenerateDungeon(benchmark::State& bench)
{
    GameState state;
    if (const auto error = LoadGameData(Document(), state.Tables)) {
        bench.SkipWithError(error->message().c_str());
        return;
    }
    // A fixed seed gives the same series of dungeons on every run. The same state is regenerated
    // each iteration and keeps its loaded tables.
    SeededRandom rng(1);
    for (auto _ : bench) {
        GenerateDungeon(state, rng);
        benchmark::DoNotOptimize(state.Dungeon);
    }
}
BENCHMARK(BM_GenerateDungeon);

} // namespace
} // namespace gloam
