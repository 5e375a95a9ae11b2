#include "Bot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gloam::sim {

namespace {

// Below this many seconds left the bot makes no more detours.
constexpr std::int32_t TimeReserve = 180;

struct Delta {
    int dx, dy;
};

constexpr std::array<Step, 4> AllSteps = {Step::North, Step::West, Step::East, Step::South};

constexpr Delta deltaOf(Step step)
{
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

// The health a fight with `count` monsters of `level` and `hitPoints` is
// expected to cost the player with his present weapon and armor.
double fightCost(const GameState& s, double count, double level, double hitPoints)
{
    const double hit = std::max(1.0, 6.0 + 2.0 * s.WeaponLevel - level);
    const double blow = std::max(0.5, 3.0 * level - 2.0 * s.ArmorLevel);
    return count * std::ceil(hitPoints / hit) * blow;
}

// What entering a cell is expected to cost, in health points and a little
// for the time: a room already seen is a quick walk; an unseen one means an
// encounter whose monsters grow stronger to the east, and traps, the prison
// and the labyrinth cost health, equipment or time besides.
int entryCost(const GameState& s, const Cell& cell, int column)
{
    constexpr double Walk = 1.0;
    if (cell.Visited) {
        if (cell.Room != RoomType::PitOfSouls || s.BestKillLevel <= 0)
            return static_cast<int>(Walk);
        const double level = s.BestKillLevel;
        return static_cast<int>(Walk + fightCost(s, 1, level, level * 8 + 4));
    }
    const RoomInfo& room = s.Tables.RoomTable[static_cast<std::size_t>(cell.Room & 15)];
    const double count = (room.MonstersMin + room.MonstersMax) / 2.0 +
                         room.MonstersPerTreasure * static_cast<double>(cell.Treasure);
    double cost = Walk;
    if (count > 0) {
        double level = std::clamp(column + 0.5 + room.Difficulty, 1.0, 7.0);
        double hitPoints = level * 6 + 4;
        if (cell.Room == RoomType::PitOfSouls && s.BestKillLevel > 0) {
            level = s.BestKillLevel;
            hitPoints = (level + 1.5) * 8 + 4;
        }
        cost += 2.5 + fightCost(s, count, level, hitPoints);
    }
    switch (cell.Room) {
    case RoomType::Labyrinth:
        return static_cast<int>(cost + 30);
    case RoomType::Prison:
        return static_cast<int>(cost + 10);
    case RoomType::SpikeTrap:
        return static_cast<int>(cost + 40);
    case RoomType::FireballTrap:
        return static_cast<int>(cost + 40);
    default:
        return static_cast<int>(cost);
    }
}

int nodeOf(int x, int y)
{
    return y * GridSize + x - GridSize;
}

} // namespace

Passages::Passages(const GameState& s) : hasKey(s.HasKey)
{
    for (auto& ways : next)
        ways.fill(-1);
    // North, west, east, south, in the order of AllSteps.  A step east out of
    // column 5 leaves through the exit (node 0) where that cell is open.
    const auto enterable = [&](int x, int y) {
        return !(s.cell(y, x).Room == RoomType::LockedDoor && !s.HasKey);
    };
    for (int y = 1; y <= GridSize; ++y)
        for (int x = 1; x <= GridSize; ++x) {
            auto& ways = next[static_cast<std::size_t>(nodeOf(x, y))];
            if (y > 1 && enterable(x, y - 1))
                ways[0] = static_cast<std::int8_t>(nodeOf(x, y - 1));
            if (x > 1 && s.cell(y, x - 1).EastOpen && enterable(x - 1, y))
                ways[1] = static_cast<std::int8_t>(nodeOf(x - 1, y));
            if (s.cell(y, x).EastOpen)
                ways[2] = x == GridSize         ? 0
                          : enterable(x + 1, y) ? static_cast<std::int8_t>(nodeOf(x + 1, y))
                                                : -1;
            if (y < GridSize && enterable(x, y + 1))
                ways[3] = static_cast<std::int8_t>(nodeOf(x, y + 1));
        }
}

namespace {

// The cheapest ways from the player's cell to every cell and to the outside,
// by Dijkstra over 26 nodes: the cells numbered row * 5 + column - 5 (1..25)
// and the outside as 0.
struct Routes {
    static constexpr int Nodes = GridSize * GridSize + 1;
    static constexpr int Unreached = std::numeric_limits<int>::max();
    std::array<int, Nodes> cost;
    std::array<int, Nodes> from;  // the node the cheapest way comes from
    std::array<Step, Nodes> step; // and the step it takes from there
    int start = 0;                // the player's cell
};

Routes findRoutes(const GameState& s, const Passages& passages)
{
    constexpr int Nodes = Routes::Nodes;
    const auto& next = passages.next;

    // What entering each cell costs, worked out once per search.
    std::array<int, Nodes> entry{};
    entry[0] = 1;
    for (int y = 1; y <= GridSize; ++y)
        for (int x = 1; x <= GridSize; ++x)
            entry[static_cast<std::size_t>(nodeOf(x, y))] = entryCost(s, s.cell(y, x), x);

    Routes routes;
    routes.cost.fill(Routes::Unreached);
    routes.from.fill(-1);
    routes.step.fill(Step::North);
    // The cells reached but not yet settled, as bits; the frontier is small,
    // so the cheapest is found by walking its bits.
    const int start = nodeOf(s.PlayerX, s.PlayerY);
    routes.start = start;
    std::uint32_t open = 1u << start;
    std::uint32_t settled = 0;
    routes.cost[static_cast<std::size_t>(start)] = 0;
    while (open != 0) {
        int best = -1;
        int bestCost = Routes::Unreached;
        for (std::uint32_t bits = open; bits != 0; bits &= bits - 1) {
            const int n = std::countr_zero(bits);
            if (routes.cost[static_cast<std::size_t>(n)] < bestCost) {
                best = n;
                bestCost = routes.cost[static_cast<std::size_t>(n)];
            }
        }
        open &= ~(1u << best);
        settled |= 1u << best;
        if (best == 0) // the outside leads nowhere
            continue;
        const auto b = static_cast<std::size_t>(best);
        for (std::size_t k = 0; k < AllSteps.size(); ++k) {
            const int to = next[b][k];
            if (to < 0 || (settled & (1u << to)) != 0)
                continue;
            const auto t = static_cast<std::size_t>(to);
            const int through = bestCost + entry[t];
            if (through < routes.cost[t]) {
                routes.cost[t] = through;
                routes.from[t] = best;
                routes.step[t] = AllSteps[k];
                open |= 1u << to;
            }
        }
    }
    return routes;
}

BotAction combatAction(const GameState& s, const SimView& view)
{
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

// What the search of an unseen cell is expected to be worth, in the health
// points of entryCost: the loot of its kills (potions above all) and the
// equipment among its treasure, if the treasure stays.
double findValue(const GameState& s, const Cell& cell)
{
    constexpr double PerLootDraw = 40;    // potions, crystals, food, the amulet
    constexpr double LootPerKill = 0.625; // expected loot draws a kill adds
    constexpr double PerUpgradeStep = 30; // a weapon, armor or spell step
    const RoomInfo& room = s.Tables.RoomTable[static_cast<std::size_t>(cell.Room & 15)];
    const double count = (room.MonstersMin + room.MonstersMax) / 2.0 +
                         room.MonstersPerTreasure * static_cast<double>(cell.Treasure);
    double keep = s.HasMap ? 1.0 : (room.TreasureKeepChance + room.KeepPerMonster * count) / 100.0;
    double treasure = std::min(1.0, keep) * cell.Treasure;
    if (cell.Room == RoomType::Cave)
        treasure += 1;
    const double step = std::clamp(room.Quality + 1, 1, 3);
    double value =
        count * LootPerKill * PerLootDraw + treasure * (PerUpgradeStep * step + 0.6 * PerLootDraw);
    if (cell.Room == RoomType::KeepersDen && !s.HasMap)
        value += 20;
    return value;
}

// An unseen cell worth the way there, while there is time and health to
// spare; false when none is.
int planDetour(const GameState& s, const Routes& routes)
{
    if (s.TimeLeft < TimeReserve)
        return -1;
    const double affordable = 0.8 * (s.Health + 50.0 * s.Potions);
    double bestGain = 0;
    int goal = -1;
    for (int y = 1; y <= GridSize; ++y)
        for (int x = 1; x <= GridSize; ++x) {
            const auto n = static_cast<std::size_t>(y * GridSize + x - GridSize);
            const Cell& cell = s.cell(y, x);
            if (cell.Visited || routes.cost[n] == Routes::Unreached || routes.cost[n] > affordable)
                continue;
            const double gain = findValue(s, cell) - routes.cost[n];
            if (gain > bestGain) {
                bestGain = gain;
                goal = static_cast<int>(n);
            }
        }
    return goal;
}

// The node to head for: a detour worth taking, else the way out, else the
// key room when locked doors bar the way out; -1 when none can be reached.
int chooseGoal(const GameState& s, const Routes& routes)
{
    if (const int detour = planDetour(s, routes); detour >= 0)
        return detour;
    if (routes.cost[0] != Routes::Unreached)
        return 0;
    if (s.HasKey)
        return -1;
    int goal = -1;
    for (int y = 1; y <= GridSize; ++y)
        for (int x = 1; x <= GridSize; ++x) {
            const int n = y * GridSize + x - GridSize;
            if (s.cell(y, x).Room == RoomType::KeyRoom && n != routes.start &&
                (goal < 0 || routes.cost[static_cast<std::size_t>(n)] <
                                 routes.cost[static_cast<std::size_t>(goal)]))
                goal = n;
        }
    return goal >= 0 && routes.cost[static_cast<std::size_t>(goal)] != Routes::Unreached ? goal
                                                                                         : -1;
}

} // namespace

bool PlanRoute(const GameState& s, Route& route)
{
    return PlanRoute(s, Passages(s), route);
}

bool PlanRoute(const GameState& s, const Passages& passages, Route& route)
{
    const Routes routes = findRoutes(s, passages);
    const int goal = chooseGoal(s, routes);
    route.length = 0;
    if (goal < 0)
        return false;
    for (int n = goal; n != routes.start; n = routes.from[static_cast<std::size_t>(n)])
        ++route.length;
    int i = route.length;
    for (int n = goal; n != routes.start; n = routes.from[static_cast<std::size_t>(n)])
        route.steps[static_cast<std::size_t>(--i)] = routes.step[static_cast<std::size_t>(n)];
    return true;
}

bool PlanStep(const GameState& s, Step& step)
{
    Route route;
    if (!PlanRoute(s, route))
        return false;
    step = route.steps[0];
    return true;
}

Bot::Situation Bot::situationOf(const GameState& s)
{
    // Health counts in steps of 20: a scratch more or less changes no plan.
    return {s.Health / 20,   s.Potions, s.WeaponLevel, s.ArmorLevel,
            s.BestKillLevel, s.HasKey,  s.HasMap,      s.TimeLeft >= TimeReserve};
}

void Bot::newGame()
{
    m_route.length = 0;
    m_next = 0;
    m_passages.reset();
}

BotAction Bot::decide(const GameState& s, const SimView& view)
{
    if (view.visible(Control::FightButton) && s.hasCurrentMonster())
        return combatAction(s, view);
    if (!s.CanMove)
        return {};
    BotAction action{BotAction::Kind::Move};
    // The planned way holds while the player walks along it and nothing that
    // changes its costs has changed.  Rooms entered on the way are cheaper
    // now, but they lie behind, so the rest of the way is still the best.
    const Situation now = situationOf(s);
    const bool onRoute = m_next < m_route.length && now == m_planned && s.PlayerX == m_expectedX &&
                         s.PlayerY == m_expectedY;
    if (!onRoute) {
        m_next = 0;
        m_planned = now;
        m_expectedX = s.PlayerX;
        m_expectedY = s.PlayerY;
        // The passages change only when the key is found.
        if (!m_passages || m_passages->hasKey != s.HasKey)
            m_passages.emplace(s);
        if (!PlanRoute(s, *m_passages, m_route)) {
            // Lost: try the ways out of this cell in turn, by the clock.
            action.step = AllSteps[static_cast<std::size_t>((s.TimeLeft & 0x7fffffff) % 4)];
            return action;
        }
    }
    action.step = m_route.steps[static_cast<std::size_t>(m_next++)];
    const Delta d = deltaOf(action.step);
    m_expectedX += d.dx;
    m_expectedY += d.dy;
    return action;
}

std::optional<GameEvent> EventFor(const GameState& state, const BotAction& action,
                                  const InputStyle& style)
{
    switch (action.kind) {
    case BotAction::Kind::Wait:
        return std::nullopt;
    case BotAction::Kind::Move:
        if (style.compass) {
            // The middle of the step's triangle of the 80 x 80 compass square.
            static constexpr std::array<std::array<float, 2>, 4> Fractions = {
                {{0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.8f}}};
            const auto& f = Fractions[static_cast<std::size_t>(action.step)];
            const auto& anchors = state.Anchors;
            return GameEvent::mouseUp(static_cast<float>(anchors.MapLeft) + 80.0f * f[0],
                                      static_cast<float>(anchors.MapTop) + 80.0f * f[1]);
        } else {
            static constexpr std::array<int, 4> Keys = {KeyCode::Up, KeyCode::Left, KeyCode::Right,
                                                        KeyCode::Down};
            return GameEvent::keyDown(Keys[static_cast<std::size_t>(action.step)]);
        }
    case BotAction::Kind::Fight:
        return style.letterKeys ? GameEvent::keyDown(KeyCode::F) : GameEvent::of(EventKind::Fight);
    case BotAction::Kind::Magic:
        return style.letterKeys ? GameEvent::keyDown(KeyCode::M) : GameEvent::of(EventKind::Magic);
    case BotAction::Kind::Potion:
        return style.letterKeys ? GameEvent::keyDown(KeyCode::P) : GameEvent::of(EventKind::Potion);
    }
    return std::nullopt;
}

} // namespace gloam::sim
