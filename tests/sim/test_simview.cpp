#include "SimView.h"

#include "core/Game.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

// When both timers fall due at the same moment the countdown goes first.
TEST(SimViewTimers, CountdownFirstOnATie)
{
    SimView view;
    view.startGameTimer();
    view.armDelayTimer(1000);
    EXPECT_EQ(view.nextTimer(), TimerId::Game);
    view.armDelayTimer(999);
    EXPECT_EQ(view.nextTimer(), TimerId::Delay);
    view.stopGameTimer();
    view.armDelayTimer(5000);
    EXPECT_EQ(view.nextTimer(), TimerId::Delay);
}

TEST(SimViewTimers, ClockShowsItsLastDrawing)
{
    GameState state;
    SimView view;
    view.attach(state);
    EXPECT_EQ(view.clockText(), "");
    state.TimeLeft = 61;
    view.drawClock();
    state.TimeLeft = 58; // a penalty between two ticks
    EXPECT_EQ(view.clockText(), "1:01");
    view.clearClock();
    EXPECT_EQ(view.clockText(), "");
}

struct Started {
    Started()
    {
        view.attach(game.state());
        EXPECT_FALSE(game.Load(EmbeddedGameData()));
        game.NoClicked();
    }
    SeededRandom rng{1};
    SimView view;
    Game game{view, rng};
};

// The countdown ticks every second from its start; the room's entry delay
// fires 2.5 s after the first room was entered.
TEST(SimViewTimers, RunUntilDeliversTicksInTimeOrder)
{
    auto s = std::make_unique<Started>();
    ASSERT_TRUE(s->view.delayTimer().enabled) << "the first room of seed 1 holds an encounter";
    std::vector<std::pair<TimerId, std::int64_t>> ticks;
    s->view.runUntil(3000, s->game, [&](TimerId id) {
        ticks.emplace_back(id, s->view.now());
        return true;
    });
    const std::vector<std::pair<TimerId, std::int64_t>> expected = {{TimerId::Game, 1000},
                                                                    {TimerId::Game, 2000},
                                                                    {TimerId::Delay, 2500},
                                                                    {TimerId::Game, 3000}};
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(s->game.state().TimeLeft, 597);
    EXPECT_EQ(s->view.clockText(), "9:57");
}

// Frozen 1.4 s into the first room, both timers go on after the pause with
// what was left: the entry delay 1.1 s later, the countdown 0.6 s later.
TEST(SimViewTimers, APauseFreezesWhatIsLeft)
{
    auto s = std::make_unique<Started>();
    s->view.runUntil(1400, s->game, [](TimerId) { return true; });
    s->game.PauseGame();
    EXPECT_FALSE(s->view.anyTimerEnabled());
    EXPECT_EQ(s->view.delayTimer().left, 1100);
    EXPECT_EQ(s->view.gameTimer().left, 600);
    s->view.runUntil(60'000, s->game, [](TimerId) { return true; });
    EXPECT_EQ(s->game.state().TimeLeft, 599);
    s->game.ResumeGame();
    std::vector<std::pair<TimerId, std::int64_t>> ticks;
    s->view.runUntil(62'600, s->game, [&](TimerId id) {
        ticks.emplace_back(id, s->view.now());
        return true;
    });
    const std::vector<std::pair<TimerId, std::int64_t>> expected = {{TimerId::Game, 60'600},
                                                                    {TimerId::Delay, 61'100},
                                                                    {TimerId::Game, 61'600},
                                                                    {TimerId::Game, 62'600}};
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(s->game.state().TimeLeft, 596);
}

TEST(SimViewTimers, RunUntilStopsWhenAsked)
{
    auto s = std::make_unique<Started>();
    int ticks = 0;
    EXPECT_FALSE(s->view.runUntil(10'000, s->game, [&](TimerId) { return ++ticks < 2; }));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(s->view.now(), 2000);
}

} // namespace
} // namespace gloam::sim
