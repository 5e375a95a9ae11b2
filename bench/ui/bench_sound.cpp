// What a sound costs the game: play() runs on the game's only thread, inside
// key and timer handlers, so it must return at once.
#include "ui/sound/SoundPlayer.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// One sound after another, each cutting off the one before, as in a fight.
void BM_PlayByName(benchmark::State& state)
{
    const QString names[] = {QStringLiteral("hit"), QStringLiteral("kill")};
    gloam::SoundPlayer player;
    int i = 0;
    for (auto _ : state) {
        player.play(names[i]);
        i ^= 1;
    }
    player.stop();
}
BENCHMARK(BM_PlayByName);

void BM_PlayBySoundName(benchmark::State& state)
{
    gloam::SoundPlayer player;
    int i = 0;
    for (auto _ : state) {
        player.play(static_cast<gloam::SoundName>(i));
        i = (i + 1) % 10;
    }
    player.stop();
}
BENCHMARK(BM_PlayBySoundName);

void BM_PlayLongestThenStop(benchmark::State& state)
{
    gloam::SoundPlayer player;
    for (auto _ : state) {
        player.play(gloam::SoundName::End);
        player.stop();
    }
}
BENCHMARK(BM_PlayLongestThenStop);

// Decoding happens once per sound, when it is first played.
void BM_DecodeLongestSound(benchmark::State& state)
{
    QFile file(QStringLiteral(":/sounds/end.wav"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(gloam::decodeWav(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeLongestSound);

// Making a player: nothing of the audio side is touched until a sound plays.
void BM_CreatePlayer(benchmark::State& state)
{
    for (auto _ : state) {
        gloam::SoundPlayer made;
        benchmark::DoNotOptimize(made.hasOutput());
    }
}
BENCHMARK(BM_CreatePlayer)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
