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

// Whether the player may step from (fromX, fromY) in direction d; a step
// east out of column 5 leaves through the exit when its cell is open.
bool passable(const GameState& s, int fromX, int fromY, Delta d) {
    const int x = fromX + d.dx;
    const int y = fromY + d.dy;
    if (y < 1 || y > GridSize || x < 1)
        return false;
    if (d.dx > 0 && !s.cell(fromY, fromX).EastOpen)
        return false;
    if (x > GridSize)
        return true;
    if (d.dx < 0 && !s.cell(y, x).EastOpen)
        return false;
    return !(s.cell(y, x).Room == RoomType::LockedDoor && !s.HasKey);
}

// The cheapest ways from the player's cell to every cell and to the outside,
// by Dijkstra over 26 nodes: the cells numbered row * 5 + column - 5 (1..25)
// and the outside as 0.
struct Routes {
    static constexpr int Nodes = GridSize * GridSize + 1;
    static constexpr int Unreached = std::numeric_limits<int>::max();
    std::array<int, Nodes> cost;
    std::array<Step, Nodes> first; // the first step of the way there
};

Routes findRoutes(const GameState& s) {
    constexpr int Nodes = Routes::Nodes;
    const auto index = [](int x, int y) { return y * GridSize + x - GridSize; };

    // Entry costs and passages, worked out once per search.
    std::array<int, Nodes> entry{};
    std::array<std::array<int, 4>, Nodes> next{};
    entry[0] = 1;
    for (int y = 1; y <= GridSize; ++y)
        for (int x = 1; x <= GridSize; ++x) {
            const auto n = static_cast<std::size_t>(index(x, y));
            entry[n] = entryCost(s, s.cell(y, x));
            for (std::size_t k = 0; k < AllSteps.size(); ++k) {
                const Delta d = deltaOf(AllSteps[k]);
                next[n][k] = !passable(s, x, y, d) ? -1
                             : x + d.dx > GridSize ? 0
                                                   : index(x + d.dx, y + d.dy);
            }
        }

    Routes routes;
    routes.cost.fill(Routes::Unreached);
    routes.first.fill(Step::North);
    std::array<bool, Nodes> settled{};
    const int start = index(s.PlayerX, s.PlayerY);
    routes.cost[static_cast<std::size_t>(start)] = 0;
    for (;;) {
        int best = -1;
        int bestCost = Routes::Unreached;
        for (int n = 0; n < Nodes; ++n) {
            const auto u = static_cast<std::size_t>(n);
            if (!settled[u] && routes.cost[u] < bestCost) {
                best = n;
                bestCost = routes.cost[u];
            }
        }
        if (best <= 0) // nothing left, or the outside, which leads nowhere
            return routes;
        const auto b = static_cast<std::size_t>(best);
        settled[b] = true;
        for (std::size_t k = 0; k < AllSteps.size(); ++k) {
            const int to = next[b][k];
            if (to < 0)
                continue;
            const auto t = static_cast<std::size_t>(to);
            const int through = bestCost + entry[t];
            if (!settled[t] && through < routes.cost[t]) {
                routes.cost[t] = through;
                routes.first[t] = best == start ? AllSteps[k] : routes.first[b];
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
    const Routes routes = findRoutes(s);
    if (routes.cost[0] != Routes::Unreached) {
        step = routes.first[0];
        return true;
    }
    if (s.HasKey)
        return false;
    int bestCost = Routes::Unreached;
    for (int y = 1; y <= GridSize; ++y)
        for (int x = 1; x <= GridSize; ++x) {
            const auto n = static_cast<std::size_t>(y * GridSize + x - GridSize);
            if (s.cell(y, x).Room == RoomType::KeyRoom && routes.cost[n] < bestCost &&
                !(x == s.PlayerX && y == s.PlayerY)) {
                bestCost = routes.cost[n];
                step = routes.first[n];
            }
        }
    return bestCost != Routes::Unreached;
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
