// The summary of a run, worked out by replaying the bot's recorded games:
// it must tell the same game the rules told at its end.
#include "Deal.h"
#include "Play.h"

#include "replay/Codec.h"
#include "replay/RunSummary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

// Every session and every summary below reads its game data through this one declaration, so the
// rules that replay a game are the same rules that recorded it.
std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

using replay::Place;
using replay::RunSummary;

// Decodes a record's stored replay. A refusal is logged as a non-fatal failure, and an empty
// Replay is returned in its place, so the calling test goes on and fails on its own checks instead
// of reading the wrong variant.
replay::Replay replayOf(const GameRecord& record)
{
    const replay::Decoded decoded = replay::DecodeStored(record.replay);
    if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
        ADD_FAILURE() << refusal->why;
    return std::holds_alternative<replay::Replay>(decoded) ? std::get<replay::Replay>(decoded)
                                                           : replay::Replay{};
}

// Places count rows and columns from 1, so place (1,1) reads known[0][0]. The place must lie
// inside the grid.
const replay::KnownCell& at(const RunSummary& run, Place p)
{
    return run.known[static_cast<std::size_t>(p.row - 1)][static_cast<std::size_t>(p.column - 1)];
}

TEST(RunSummary, TellsTheGameTheRulesToldAtItsEnd)
{
    // start() must report nothing for the test to go on. Replays are recorded only after
    // recordReplays(true) is called.
    PlaySession session(17, EmbeddedGameData());
    ASSERT_FALSE(session.start());
    session.recordReplays(true);
    // These flags gather over all 40 games and are checked once, after the loop.
    bool sawKill = false, sawTrap = false, sawWin = false, sawKey = false, sawMap = false;
    for (int i = 0; i < 40; ++i) {
        // Game i is dealt from DealtSeed(17, i), so each run of the test plays the same 40 games.
        const GameRecord record = session.playDealt(i, DealtSeed(17, i));
        const replay::Replay game = replayOf(record);
        // The summary is either a RunSummary or an error string; the string is printed when the
        // assertion fails.
        const auto summarized = replay::SummarizeRun(game, EmbeddedGameData());
        ASSERT_TRUE(std::holds_alternative<RunSummary>(summarized))
            << std::get<std::string>(summarized);
        const RunSummary& run = std::get<RunSummary>(summarized);
        SCOPED_TRACE("game " + std::to_string(i));

        EXPECT_EQ(run.seed, game.seed);
        EXPECT_EQ(run.end.score, record.end.score);
        EXPECT_EQ(run.end.outcome, record.end.outcome);
        EXPECT_EQ(run.end.secondsPlayed, record.end.secondsPlayed);
        // The score must be rebuilt exactly from its parts: the sum of PointsFor over time left,
        // rooms, treasure and escape equals the score the game reported.
        EXPECT_EQ(
            PointsFor(run.end.timeLeft, run.end.roomsExplored, run.end.treasureFound, run.escaped)
                .sum(),
            run.end.score);
        // A killer is named exactly when the game ended in death.
        EXPECT_EQ(run.slainBy.empty(), run.end.outcome != GameOutcome::Death);

        // The path starts in the west column and goes from cell to neighbour.
        ASSERT_FALSE(run.path.empty());
        EXPECT_EQ(run.path.front().column, 1);
        // Each step moves one row or one column. (2,1) to (2,2) gives a distance of 1 and passes;
        // the diagonal (2,1) to (3,2) gives 2 and fails.
        for (std::size_t s = 1; s < run.path.size(); ++s)
            EXPECT_EQ(std::abs(run.path[s].row - run.path[s - 1].row) +
                          std::abs(run.path[s].column - run.path[s - 1].column),
                      1);
        // The cells walked are the cells known, one explored room each.
        std::set<std::pair<int, int>> walked;
        // The set drops revisits, so walked.size() counts distinct cells.
        for (const Place& p : run.path) {
            walked.insert({p.row, p.column});
            EXPECT_TRUE(at(run, p).visited);
        }
        int visited = 0;
        for (const auto& row : run.known)
            for (const auto& cell : row)
                visited += cell.visited ? 1 : 0;
        // The visited count must match both the distinct cells walked and roomsExplored, so no
        // cell is marked visited off the path.
        EXPECT_EQ(visited, static_cast<int>(walked.size()));
        EXPECT_EQ(visited, run.end.roomsExplored);

        int treasure = 0;
        for (const auto& find : run.treasure)
            treasure += find.count;
        EXPECT_EQ(treasure, run.end.treasureFound);
        // killLevel must be the highest level slain; with no kills it stays 0.
        int strongest = 0;
        for (const auto& kill : run.kills) {
            strongest = std::max(strongest, kill.level);
            EXPECT_FALSE(kill.name.empty());
        }
        EXPECT_EQ(strongest, run.end.killLevel);
        for (const Place& trap : run.traps)
            EXPECT_TRUE(at(run, trap).room == RoomType::SpikeTrap ||
                        at(run, trap).room == RoomType::FireballTrap);
        if (run.key) {
            EXPECT_EQ(at(run, *run.key).room, RoomType::KeyRoom);
        }
        if (run.map) {
            EXPECT_EQ(at(run, *run.map).room, RoomType::KeepersDen);
        }

        // Every run has an exit, in column 5. A run escapes exactly when it is won, and a won path
        // ends on the exit.
        ASSERT_TRUE(run.exit);
        EXPECT_EQ(run.exit->column, 5);
        EXPECT_EQ(run.escaped, record.end.outcome == GameOutcome::Win);
        if (run.escaped) {
            EXPECT_EQ(run.path.back(), *run.exit);
        }

        sawKill = sawKill || !run.kills.empty();
        sawTrap = sawTrap || !run.traps.empty();
        sawWin = sawWin || run.escaped;
        sawKey = sawKey || run.key.has_value();
        sawMap = sawMap || run.map.has_value();
    }
    // The games seen cover every kind of mark a card shows.
    EXPECT_TRUE(sawKill && sawTrap && sawWin && sawKey && sawMap)
        << sawKill << sawTrap << sawWin << sawKey << sawMap;
}

// A replay that leaves its game is refused with the event, never summed up
// as some other game.
TEST(RunSummary, RefusesAReplayThatLeavesItsGame)
{
    // The first game of seed 3 is the source of all three altered replays below.
    PlaySession session(3, EmbeddedGameData());
    ASSERT_FALSE(session.start());
    session.recordReplays(true);
    replay::Replay game = replayOf(session.playDealt(0, DealtSeed(3, 0)));
    // More than four events ensures that halving leaves a shorter replay that still has events.
    ASSERT_GT(game.events.size(), 4u);

    replay::Replay truncated = game;
    // Ten events become five, so the replay stops before its game ends and must be refused with a
    // message.
    truncated.events.resize(truncated.events.size() / 2);
    const auto cut = replay::SummarizeRun(truncated, EmbeddedGameData());
    ASSERT_TRUE(std::holds_alternative<std::string>(cut));

    replay::Replay extra = game;
    // A copy of the last event comes after the game's end, and the refusal must name an event.
    extra.events.push_back(extra.events.back());
    const auto after = replay::SummarizeRun(extra, EmbeddedGameData());
    ASSERT_TRUE(std::holds_alternative<std::string>(after));
    EXPECT_NE(std::get<std::string>(after).find("event"), std::string::npos);

    // Data that cannot be loaded is refused the same way, as a string and never as a summary.
    EXPECT_TRUE(std::holds_alternative<std::string>(replay::SummarizeRun(game, "not game data")));
}

} // namespace
} // namespace gloam::sim
