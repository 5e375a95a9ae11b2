// One complete game by the bot per iteration: the welcome answer, every move,
// fight and timer tick with the invariants checked after each, and the replay.
#include "Play.h"

#include <benchmark/benchmark.h>

#include <memory>

std::string_view EmbeddedGameData();

namespace {

void BM_BotGame(benchmark::State& state)
{
    auto session = std::make_unique<gloam::sim::PlaySession>(1, EmbeddedGameData());
    if (const auto error = session->start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    std::int64_t events = 0;
    std::int64_t broken = 0;
    for (auto _ : state) {
        const gloam::sim::GameRecord record = session->playOne();
        events += record.events;
        broken += record.result == gloam::sim::GameResult::Violation;
        benchmark::DoNotOptimize(record.score);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["events_per_game"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    state.counters["violations"] = static_cast<double>(broken);
}
BENCHMARK(BM_BotGame);

} // namespace
