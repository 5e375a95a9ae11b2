#include "Bot.h"

#include <array>
#include <limits>

namespace gloam::sim {

namespace {

struct Delta {
    int dx, dy;
};

constexpr std::array<Step, 4> AllSteps = {Step::North, Step::West, Step::East, Step::South};

constexpr Delta deltaOf(Step step) {
    switch (step) {
    case Step::North:
        return {0, -1};
    case Step::West:
        return {-1, 0};
    case Step::East:
        return {1, 0};
    case Step::South:
        return {0, 1};
    }
    return {0, 0};
}

// What entering a cell is expected to cost, in rough seconds of play: a room
// already seen is a quick walk; an unseen one means an encounter, and traps,
// the prison and the labyrinth cost health or time besides.
int entryCost(const GameState& s, const Cell& cell) {
    if (cell.Visited)
        return cell.Room == RoomType::PitOfSouls && s.BestKillLevel > 0 ? 12 : 1;
    switch (cell.Room) {
    case RoomType::KeyRoom:
        return 1;
    case RoomType::Labyrinth:
        return 60;
    case RoomType::Prison:
        return 20;
    case RoomType::SpikeTrap:
        return 20;
    case RoomType::FireballTrap:
        return 25;
    default:
        return 8;
    }
}

bool passable(const GameState& s, int fromX, int fromY, Step step) {
    const Delta d = deltaOf(step);
    const int x = fromX + d.dx;
    const int y = fromY + d.dy;
    if (y < 1 || y > GridSize || x < 1)
        return false;
    if (d.dx > 0 && !s.cell(fromY, fromX).EastOpen)
        return false;
    if (x > GridSize)
        return true; // through the exit
    if (d.dx < 0 && !s.cell(y, x).EastOpen)
        return false;
    return !(s.cell(y, x).Room == RoomType::LockedDoor && !s.HasKey);
}

// Dijkstra over the 25 cells plus the outside (index 0); cells are numbered
// row * 5 + column - 5 (1..25).  Returns the first step towards the cheapest
// goal cell, or false when no goal is reachable.
template <typename IsGoal> bool firstStepTo(const GameState& s, IsGoal isGoal, Step& step) {
    constexpr int Nodes = GridSize * GridSize + 1;
    constexpr int Infinite = std::numeric_limits<int>::max();
    const auto index = [](int x, int y) { return y * GridSize + x - GridSize; };
    std::array<int, Nodes> cost;
    std::array<Step, Nodes> first{};
    std::array<bool, Nodes> done{};
    cost.fill(Infinite);
    const int start = index(s.PlayerX, s.PlayerY);
    cost[static_cast<std::size_t>(start)] = 0;
    for (;;) {
        int best = -1;
        for (int n = 0; n < Nodes; ++n)
            if (!done[static_cast<std::size_t>(n)] &&
                cost[static_cast<std::size_t>(n)] != Infinite &&
                (best < 0 ||
                 cost[static_cast<std::size_t>(n)] < cost[static_cast<std::size_t>(best)]))
                best = n;
        if (best < 0)
            return false;
        const auto b = static_cast<std::size_t>(best);
        done[b] = true;
        const int x = best == 0 ? 0 : (best - 1) % GridSize + 1;
        const int y = best == 0 ? 0 : (best - 1) / GridSize + 1;
        if (best != start && isGoal(best, x, y)) {
            step = first[b];
            return true;
        }
        if (best == 0)
            continue;
        for (const Step candidate : AllSteps) {
            if (!passable(s, x, y, candidate))
                continue;
            const Delta d = deltaOf(candidate);
            const int nx = x + d.dx;
            const int ny = y + d.dy;
            const int next = nx > GridSize ? 0 : index(nx, ny);
            const auto n = static_cast<std::size_t>(next);
            const int through = cost[b] + (next == 0 ? 1 : entryCost(s, s.cell(ny, nx)));
            if (!done[n] && through < cost[n]) {
                cost[n] = through;
                first[n] = best == start ? candidate : first[b];
            }
        }
    }
}

BotAction combatAction(const GameState& s, const SimView& view) {
    const Monster& m = s.monster(s.CurrentMonster);
    const bool canCast = view.visible(Control::MagicButton) && s.ManaCrystals > 0;
    const bool canDrink = view.visible(Control::PotionButton) && s.Potions > 0;
    const int worstBlow = m.Level * 5 - 2 * s.ArmorLevel;
    const int surestHit = 2 + s.WeaponLevel - m.Level;
    const int surestSpell = 2 * s.SpellLevel + 5;
    const int usualHit = 6 + 2 * s.WeaponLevel - m.Level;
    const bool mayDie = s.Health <= worstBlow;

    if (surestHit >= m.HitPoints)
        return {BotAction::Kind::Fight};
    if (mayDie && canCast && surestSpell >= m.HitPoints)
        return {BotAction::Kind::Magic};
    if (mayDie && canDrink)
        return {BotAction::Kind::Potion};
    if (canCast && (usualHit <= 0 || 2 * m.HitPoints > 5 * usualHit))
        return {BotAction::Kind::Magic};
    return {BotAction::Kind::Fight};
}

} // namespace

bool PlanStep(const GameState& s, Step& step) {
    if (firstStepTo(
            s, [](int node, int, int) { return node == 0; }, step))
        return true;
    if (s.HasKey)
        return false;
    return firstStepTo(
        s,
        [&](int node, int x, int y) { return node != 0 && s.cell(y, x).Room == RoomType::KeyRoom; },
        step);
}

BotAction DecideAction(const GameState& s, const SimView& view) {
    if (view.visible(Control::FightButton) && s.hasCurrentMonster())
        return combatAction(s, view);
    if (!s.CanMove)
        return {};
    BotAction action{BotAction::Kind::Move};
    if (!PlanStep(s, action.step)) {
        // Lost: try the ways out of this cell in turn, by the clock.
        action.step = AllSteps[static_cast<std::size_t>((s.TimeLeft & 0x7fffffff) % 4)];
    }
    return action;
}

void Perform(Game& game, const BotAction& action, const InputStyle& style) {
    switch (action.kind) {
    case BotAction::Kind::Wait:
        return;
    case BotAction::Kind::Move:
        if (style.compass) {
            // The middle of the step's triangle of the 80 x 80 compass square.
            static constexpr std::array<std::array<float, 2>, 4> Fractions = {
                {{0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.8f}}};
            const auto& f = Fractions[static_cast<std::size_t>(action.step)];
            const auto& anchors = game.state().Anchors;
            game.MouseUp(static_cast<float>(anchors.MapLeft) + 80.0f * f[0],
                         static_cast<float>(anchors.MapTop) + 80.0f * f[1]);
        } else {
            static constexpr std::array<int, 4> Keys = {KeyCode::Up, KeyCode::Left, KeyCode::Right,
                                                        KeyCode::Down};
            game.KeyDown(Keys[static_cast<std::size_t>(action.step)]);
        }
        return;
    case BotAction::Kind::Fight:
        style.letterKeys ? game.KeyDown(KeyCode::F) : game.FightButton();
        return;
    case BotAction::Kind::Magic:
        style.letterKeys ? game.KeyDown(KeyCode::M) : game.MagicButton();
        return;
    case BotAction::Kind::Potion:
        style.letterKeys ? game.KeyDown(KeyCode::P) : game.PotionButton();
        return;
    }
}

} // namespace gloam::sim
