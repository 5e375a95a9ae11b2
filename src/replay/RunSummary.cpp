/*
 * Builds a RunSummary by stepping a Player through a replay one event at a time. A Listener acts
 * as the player's display so that trap sounds can be tied to the step that made them. A Before
 * snapshot taken ahead of each step() is compared with the new state in noteStep, which adds
 * moves, traps, finds and kills. Once the replay finishes with an end seen by the view,
 * noteDungeon reads the visited cells and the exit from the final state.
 */
#include "replay/RunSummary.h"

#include "replay/Player.h"

#include <utility>

namespace gloam::replay {

namespace {

// Hears the sounds of each step: a trap is known by its sound alone.
class Listener : public GameView {
public:
    void repaint() override {}
    void drawMapPanel() override {}
    void drawClock() override {}
    void clearClock() override {}
    void setVisible(Control, bool) override {}
    // Only the trap sound is kept, and it stays set until takeTrap reads and clears it, so each
    // step reports only its own trap.
    void playSound(SoundName sound) override { m_trap = m_trap || sound == SoundName::Trap; }
    void startGameTimer() override {}
    void stopGameTimer() override {}
    void armDelayTimer(int) override {}
    void disableDelayTimer() override {}
    void showModal(ModalWindow) override {}
    void quit() override {}

    bool takeTrap() { return std::exchange(m_trap, false); }

private:
    bool m_trap = false;
};

Place placeOf(const GameState& s)
{
    return {s.PlayerY, s.PlayerX};
}

// What a step changes is read from the state before and after it.
struct Before {
    bool onGrid = false;
    Place place;
    bool hasKey = false;
    bool hasMap = false;
    std::int32_t treasureFound = 0;
    std::int32_t monsterCount = 0;
    std::optional<Monster> facing;

    explicit Before(const GameState& s)
        : onGrid(s.playerOnGrid()), place(placeOf(s)), hasKey(s.HasKey), hasMap(s.HasMap),
          treasureFound(s.TreasureFound), monsterCount(s.MonsterCount)
    {
        // The optional holds its own copy of the monster, so its level and kind are still there
        // after the step that kills it.
        if (s.hasCurrentMonster())
            facing = s.monster(s.CurrentMonster);
    }
};

void noteStep(RunSummary& run, const Before& before, const GameState& s, bool trap)
{
    if (!s.playerOnGrid())
        return;
    const Place here = placeOf(s);
    // Coming onto the grid counts as a move even if the coordinates equal the last ones, so the
    // first room starts the path.
    const bool moved = !before.onGrid || here != before.place;
    if (moved)
        run.path.push_back(here);
    if (trap)
        run.traps.push_back(here);
    if (s.HasKey && !before.hasKey)
        run.key = here;
    // Only the first map find is kept, while key takes the cell of each new pick-up.
    if (s.HasMap && !before.hasMap && !run.map)
        run.map = here;
    if (s.TreasureFound > before.treasureFound)
        run.treasure.push_back({here, s.TreasureFound - before.treasureFound});
    // A kill is a step that stayed in place, had a monster faced before it, and left exactly one
    // monster fewer; a step that moved is never counted as a kill.
    if (!moved && before.facing && s.MonsterCount == before.monsterCount - 1) {
        const Monster& m = *before.facing;
        run.kills.push_back({here, m.Level, m.Kind, s.Tables.monsterName(m.Kind, m.Level)});
    }
    // While the map is held, every cell with treasure is marked, and a mark stays after that
    // treasure is taken.
    if (s.HasMap)
        for (int row = 1; row <= GridSize; ++row)
            for (int column = 1; column <= GridSize; ++column)
                if (s.cell(row, column).Treasure != 0)
                    run.known[static_cast<std::size_t>(row - 1)]
                             [static_cast<std::size_t>(column - 1)]
                                 .treasureOnMap = true;
}

void noteDungeon(RunSummary& run, const GameState& s)
{
    for (int row = 1; row <= GridSize; ++row) {
        for (int column = 1; column <= GridSize; ++column) {
            const Cell& cell = s.cell(row, column);
            KnownCell& known =
                run.known[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            if (cell.Visited) {
                known.visited = true;
                known.room = cell.Room;
                known.roomName = s.Tables.room(cell.Room).Name;
                known.roomIcon = s.Tables.room(cell.Room).Icon;
            }
            // The exit is a cell in the east column whose east side is open; if more than one were
            // open, the one in the highest row would be kept.
            if (column == GridSize && cell.EastOpen)
                run.exit = Place{row, column};
        }
    }
}

} // namespace

std::variant<RunSummary, std::string> SummarizeRun(const Replay& replay, std::string_view gameData)
{
    Listener listener;
    Player player(replay, gameData, &listener);
    if (const auto error = player.start())
        return *error;
    RunSummary run;
    run.seed = replay.seed;
    run.dailyDate = replay.dailyDate;
    for (;;) {
        const Before before(player.game().state());
        const Player::Step step = player.step();
        if (step == Player::Step::Finished)
            break;
        if (step == Player::Step::Differs)
            return "the replay leaves the recorded game at event " +
                   std::to_string(player.differsAt()) + ": " + player.difference();
        const GameState& after = player.game().state();
        noteStep(run, before, after, listener.takeTrap());
        const auto& end = player.view().end();
        // The killer is named only on a step that produced a death end while a monster was faced,
        // and only the first time.
        if (end && end->outcome == GameOutcome::Death && before.facing && run.slainBy.empty())
            run.slainBy = after.Tables.monsterName(before.facing->Kind, before.facing->Level);
    }
    const auto& end = player.view().end();
    if (!end)
        return std::string("the replay stops before its game ends");
    run.end = *end;
    noteDungeon(run, player.game().state());
    run.escaped = end->outcome == GameOutcome::Win;
    return run;
}

} // namespace gloam::replay
