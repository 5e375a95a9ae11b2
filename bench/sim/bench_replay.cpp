// Replays of the bot's games: what recording costs a game, how fast a
// stored replay is read and played back through the rules (to compare with
// the bot's own games per second), and the bytes stored per game.
#include "Deal.h"
#include "Play.h"

#include "replay/Codec.h"
#include "replay/Player.h"
#include "replay/RunSummary.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

std::string_view EmbeddedGameData();

namespace {

using gloam::sim::DealtSeed;
using gloam::sim::PlaySession;

void dealtGames(benchmark::State& state, bool record)
{
    auto session = std::make_unique<PlaySession>(1, EmbeddedGameData());
    if (const auto error = session->start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    session->recordReplays(record);
    std::int64_t game = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto played = session->playDealt(game, DealtSeed(1, game));
        ++game;
        bytes += played.replay.size();
        benchmark::DoNotOptimize(played.score);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["stored_bytes_per_game"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_DealtGame(benchmark::State& state)
{
    dealtGames(state, false);
}
BENCHMARK(BM_DealtGame);

void BM_DealtGameRecorded(benchmark::State& state)
{
    dealtGames(state, true);
}
BENCHMARK(BM_DealtGameRecorded);

// Each iteration reads one stored replay and verifies it, going round a
// thousand different games.
void BM_VerifyStoredReplay(benchmark::State& state)
{
    constexpr int Games = 1000;
    auto session = std::make_unique<PlaySession>(1, EmbeddedGameData());
    if (const auto error = session->start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    session->recordReplays(true);
    std::vector<std::string> stored;
    std::size_t textBytes = 0;
    for (int i = 0; i < Games; ++i) {
        stored.push_back(session->playDealt(i, DealtSeed(1, i)).replay);
        textBytes += gloam::replay::WriteText(std::get<gloam::replay::Replay>(
                                                  gloam::replay::DecodeStored(stored.back())))
                         .size();
    }
    std::size_t next = 0;
    std::int64_t failed = 0;
    for (auto _ : state) {
        const auto decoded = gloam::replay::DecodeStored(stored[next++ % stored.size()]);
        const auto verdict =
            gloam::replay::Verify(std::get<gloam::replay::Replay>(decoded), EmbeddedGameData());
        failed += verdict.verified ? 0 : 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["not_verified"] = static_cast<double>(failed);
    state.counters["text_bytes_per_game"] = static_cast<double>(textBytes) / Games;
}
BENCHMARK(BM_VerifyStoredReplay);

// Each iteration reads one stored replay and works out its run card's
// summary (the game played again with every step looked at), going round a
// thousand different games: the wait before a card can be drawn.
void BM_SummarizeStoredReplay(benchmark::State& state)
{
    constexpr int Games = 1000;
    auto session = std::make_unique<PlaySession>(1, EmbeddedGameData());
    if (const auto error = session->start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    session->recordReplays(true);
    std::vector<std::string> stored;
    for (int i = 0; i < Games; ++i)
        stored.push_back(session->playDealt(i, DealtSeed(1, i)).replay);
    std::size_t next = 0;
    std::int64_t failed = 0;
    for (auto _ : state) {
        const auto decoded = gloam::replay::DecodeStored(stored[next++ % stored.size()]);
        const auto summary = gloam::replay::SummarizeRun(std::get<gloam::replay::Replay>(decoded),
                                                         EmbeddedGameData());
        failed += std::holds_alternative<std::string>(summary) ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["not_summarized"] = static_cast<double>(failed);
}
BENCHMARK(BM_SummarizeStoredReplay);

} // namespace
