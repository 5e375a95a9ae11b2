// The cost of one full repaint of the main window for a busy moment of a
// fight, against a floor that only copies the background and draws the same
// icons.  The whole picture is redrawn on every message, so this is the price
// of every step of the game.
#include "data/GameData.h"
#include "data/GameState.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/Pictures.h"
#include "ui/screen/ScreenPainter.h"

#include <QFile>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace gloam;

GameState busyState()
{
    GameState s;
    QFile file(QStringLiteral(":/gamedata.txt"));
    if (file.open(QIODevice::ReadOnly))
        LoadGameData(file.readAll().toStdString(), s.Tables);
    s.Health = 73;
    s.ManaCrystals = 4;
    s.WeaponLevel = 5;
    s.ArmorLevel = 6;
    s.SpellLevel = 3;
    s.HasKey = true;
    s.Potions = 2;
    s.RoomPicture = 5;
    s.RoomName = "Keeper's Den";
    s.Monsters = {Monster{3, 1, 10, 20, 40, 12}, Monster{5, 2, 18, 30, 60, 50},
                  Monster{7, 3, 30, 40, 80, 90}};
    s.MonsterCount = 3;
    s.CurrentMonster = 1;
    s.MessageText = "You hit for 12 damage.\r\n\r\nThe Black Knight hits back for 9 damage, "
                    "and the Dragon of the deep halls & its Sorcerer are still standing.  "
                    "Two more are waiting in the shadows of the den.";
    s.MessageIcons = {Icon::monster(3, 1), Icon::Chest, Icon::Ring};
    return s;
}

// The floor: the background and the icons PaintScreen draws, nothing else.
void paintFloor(QImage& screen, const GameState& s, const QImage& background)
{
    const ScreenAnchors& a = s.Anchors;
    {
        QPainter painter(&screen);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, background);
    }
    DrawIcon(screen, a.WeaponIconX, a.WeaponIconY, Icon::weapon(s.WeaponLevel));
    DrawIcon(screen, a.ArmorIconX, a.ArmorIconY, Icon::armor(s.ArmorLevel));
    DrawIcon(screen, a.KeyIconX, a.KeyIconY, Icon::Key);
    DrawIcon(screen, a.RoomViewX + 10, a.RoomViewY + 52, Icon::Player);
    for (const Monster& m : s.Monsters)
        DrawIcon(screen, a.RoomViewX + m.X, a.RoomViewY + m.Y, Icon::monster(m.Level, m.Kind));
    for (int i = 0; i < 3; ++i)
        DrawIcon(screen, a.MessageX + 2, a.MessageY + 2 + 20 * i, s.MessageIcons[std::size_t(i)]);
}

void BM_PaintScreen(benchmark::State& state)
{
    const GameState s = busyState();
    const QFont font = gameFont();
    QImage screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        PaintScreen(screen, s, font);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PaintScreen);

void BM_PaintFloor(benchmark::State& state)
{
    const GameState s = busyState();
    const QImage background = picture(QStringLiteral("background"));
    QImage screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        paintFloor(screen, s, background);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PaintFloor);

// Both in one run, alternating, with the ratio as a counter (the goal is at
// most 3).
void BM_PaintScreenOverFloor(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const GameState s = busyState();
    const QFont font = gameFont();
    const QImage background = picture(QStringLiteral("background"));
    QImage screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    Clock::duration full{}, floor{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PaintScreen(screen, s, font);
        benchmark::DoNotOptimize(screen.constBits());
        const auto t1 = Clock::now();
        paintFloor(screen, s, background);
        benchmark::DoNotOptimize(screen.constBits());
        full += t1 - t0;
        floor += Clock::now() - t1;
    }
    state.counters["paint_us"] =
        std::chrono::duration<double, std::micro>(full).count() / double(state.iterations());
    state.counters["floor_us"] =
        std::chrono::duration<double, std::micro>(floor).count() / double(state.iterations());
    state.counters["ratio"] = floor.count() > 0 ? double(full.count()) / double(floor.count()) : 0;
}
BENCHMARK(BM_PaintScreenOverFloor);

} // namespace
