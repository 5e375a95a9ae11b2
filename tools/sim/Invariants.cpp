#include "Invariants.h"

namespace gloam::sim {

namespace {

std::string describe(const char* rule, const char* name, std::int64_t value)
{
    return std::string(rule) + " (" + name + " = " + std::to_string(value) + ")";
}

std::string checkPlayer(const GameState& s)
{
    if (s.Health > 100)
        return describe("Health above 100", "Health", s.Health);
    if (s.WeaponLevel < 1 || s.WeaponLevel > 7)
        return describe("WeaponLevel outside 1..7", "WeaponLevel", s.WeaponLevel);
    if (s.ArmorLevel < 1 || s.ArmorLevel > 7)
        return describe("ArmorLevel outside 1..7", "ArmorLevel", s.ArmorLevel);
    if (s.SpellLevel < 1 || s.SpellLevel > 7)
        return describe("SpellLevel outside 1..7", "SpellLevel", s.SpellLevel);
    if (s.Potions < 0)
        return describe("Potions negative", "Potions", s.Potions);
    if (s.ManaCrystals < 0)
        return describe("ManaCrystals negative", "ManaCrystals", s.ManaCrystals);
    if (s.TimeLeft > 600)
        return describe("TimeLeft above 600", "TimeLeft", s.TimeLeft);
    if (s.RoomsExplored < 0 || s.RoomsExplored > 25)
        return describe("RoomsExplored outside 0..25", "RoomsExplored", s.RoomsExplored);
    if (s.TreasureFound < 0)
        return describe("TreasureFound negative", "TreasureFound", s.TreasureFound);
    if (s.BestKillLevel < 0 || s.BestKillLevel > 7)
        return describe("BestKillLevel outside 0..7", "BestKillLevel", s.BestKillLevel);
    if (s.BestKillLevel > 0 && (s.BestKillKind < 1 || s.BestKillKind > 3))
        return describe("BestKillKind outside 1..3 after a kill", "BestKillKind", s.BestKillKind);
    return {};
}

std::string checkMonsters(const GameState& s)
{
    if (s.MonsterCount < 0)
        return describe("MonsterCount negative", "MonsterCount", s.MonsterCount);
    if (static_cast<std::size_t>(s.MonsterCount) != s.Monsters.size())
        return describe("MonsterCount differs from the monster list's length", "MonsterCount",
                        s.MonsterCount) +
               " with " + std::to_string(s.Monsters.size()) + " monsters listed";
    if (s.MonsterCount > 0 && (s.CurrentMonster < 1 || s.CurrentMonster > s.MonsterCount))
        return describe("CurrentMonster outside 1..MonsterCount", "CurrentMonster",
                        s.CurrentMonster) +
               " with MonsterCount " + std::to_string(s.MonsterCount);
    if (s.MonsterCount == 0 && s.CurrentMonster != 0)
        return describe("CurrentMonster set in a room without monsters", "CurrentMonster",
                        s.CurrentMonster);
    for (const Monster& m : s.Monsters) {
        if (m.Level < 1 || m.Level > 7)
            return describe("a monster's Level outside 1..7", "Level", m.Level);
        if (m.Kind < 1 || m.Kind > 3)
            return describe("a monster's Kind outside 1..3", "Kind", m.Kind);
        if (m.HitPoints <= 0)
            return describe("a dead monster left in the list", "HitPoints", m.HitPoints);
        if (m.HitPoints > m.MaxHitPoints)
            return describe("a monster's HitPoints above its MaxHitPoints", "HitPoints",
                            m.HitPoints);
        if (m.X < 38 || m.X > 97)
            return describe("a monster's X outside 38..97", "X", m.X);
        if (m.Y < 2 || m.Y > 101)
            return describe("a monster's Y outside 2..101", "Y", m.Y);
    }
    return {};
}

std::string checkDungeon(const GameState& s)
{
    for (int row = 1; row <= GridSize; ++row)
        for (int column = 1; column <= GridSize; ++column) {
            const Cell& c = s.cell(row, column);
            const auto where = [&] {
                return " at row " + std::to_string(row) + ", column " + std::to_string(column);
            };
            if (c.Treasure < 0)
                return describe("a cell's Treasure negative", "Treasure", c.Treasure) + where();
            if (c.Loot < 0)
                return describe("a cell's Loot negative", "Loot", c.Loot) + where();
        }
    return {};
}

// The flow flags against the encounter's state and the controls on screen.
std::string checkFlow(const GameState& s, const SimView& view)
{
    const bool running = view.gameTimer().enabled;
    const bool prompt = view.visible(Control::YesButton) || view.visible(Control::NoButton);
    const bool fight = view.visible(Control::FightButton);
    if (s.CanMove && s.InEncounter)
        return "CanMove and InEncounter both on";
    if (running && !s.CanMove && !s.InEncounter)
        return "the countdown runs but the player can neither move nor fight";
    if (running && prompt)
        return "the countdown runs while the yes/no question is up";
    if (prompt && (s.CanMove || s.InEncounter))
        return "the yes/no question is up during play";
    if (running && (s.PlayerX < 1 || s.PlayerX > 5 || s.PlayerY < 1 || s.PlayerY > 5))
        return "the player stands outside the grid (PlayerX = " + std::to_string(s.PlayerX) +
               ", PlayerY = " + std::to_string(s.PlayerY) + ")";
    if (running && s.Health <= 0)
        return describe("the countdown runs after the player died", "Health", s.Health);
    if (!s.AskingInstructions && (running || s.CanMove || s.InEncounter))
        return "play goes on after the game ended";
    if (s.InEncounter && fight == view.delayTimer().enabled)
        return fight ? "the combat buttons are up while the encounter timer runs"
                     : "the encounter is stalled: no combat buttons and no timer armed";
    if (fight && !s.hasCurrentMonster())
        return "the combat buttons are up without a monster to fight";
    if (fight && !s.InEncounter)
        return "the combat buttons are up outside an encounter";
    if (view.visible(Control::MagicButton) && (!fight || s.ManaCrystals <= 0))
        return describe("MagicButton shown without the fight or without crystals", "ManaCrystals",
                        s.ManaCrystals);
    if (view.visible(Control::PotionButton) && (!fight || s.Potions <= 0))
        return describe("PotionButton shown without the fight or without potions", "Potions",
                        s.Potions);
    return {};
}

// The rules of checkFlow without words: any of them broken breaks the flow.
bool flowHolds(const GameState& s, const SimView& view)
{
    const bool running = view.gameTimer().enabled;
    const bool prompt = view.visible(Control::YesButton) || view.visible(Control::NoButton);
    const bool fight = view.visible(Control::FightButton);
    const bool playing = s.CanMove || s.InEncounter;
    const bool broken = (s.CanMove && s.InEncounter) || (running && (!playing || prompt)) ||
                        (prompt && playing) || (running && (!s.playerOnGrid() || s.Health <= 0)) ||
                        (!s.AskingInstructions && (running || playing)) ||
                        (s.InEncounter && fight == view.delayTimer().enabled) ||
                        (fight && (!s.hasCurrentMonster() || !s.InEncounter)) ||
                        (view.visible(Control::MagicButton) && (!fight || s.ManaCrystals <= 0)) ||
                        (view.visible(Control::PotionButton) && (!fight || s.Potions <= 0));
    return !broken;
}

} // namespace

// The same rules without words, as few branches as can be: the bot checks
// them after every one of millions of events, and nearly always they hold.
bool InvariantsHold(const GameState& s, const SimView& view)
{
    const auto outside = [](std::int32_t v, std::int32_t lo, std::int32_t hi) {
        return static_cast<std::uint32_t>(v - lo) > static_cast<std::uint32_t>(hi - lo);
    };
    bool bad = (s.Health > 100) | outside(s.WeaponLevel, 1, 7) | outside(s.ArmorLevel, 1, 7) |
               outside(s.SpellLevel, 1, 7) | ((s.Potions | s.ManaCrystals) < 0) |
               (s.TimeLeft > 600) | outside(s.RoomsExplored, 0, 25) | (s.TreasureFound < 0) |
               outside(s.BestKillLevel, 0, 7) |
               ((s.BestKillLevel > 0) & outside(s.BestKillKind, 1, 3));
    bad |= static_cast<std::size_t>(s.MonsterCount) != s.Monsters.size();
    bad |= s.MonsterCount > 0 ? outside(s.CurrentMonster, 1, s.MonsterCount)
                              : (s.MonsterCount < 0) | (s.CurrentMonster != 0);
    for (const Monster& m : s.Monsters)
        bad |= outside(m.Level, 1, 7) | outside(m.Kind, 1, 3) | (m.HitPoints <= 0) |
               (m.HitPoints > m.MaxHitPoints) | outside(m.X, 38, 97) | outside(m.Y, 2, 101);
    // Any negative count sets the sign bit of the fold (spelled out per row,
    // which the compiler does not do by itself).
    std::int32_t signs = 0;
    for (int row = 1; row <= GridSize; ++row) {
        const auto& r = s.Dungeon[static_cast<std::size_t>(row)];
        signs |= r[1].Treasure | r[1].Loot | r[2].Treasure | r[2].Loot | r[3].Treasure | r[3].Loot |
                 r[4].Treasure | r[4].Loot | r[5].Treasure | r[5].Loot;
    }
    static_assert(GridSize == 5);
    return !(bad | (signs < 0)) && flowHolds(s, view);
}

std::string CheckInvariants(const GameState& state, const SimView& view)
{
    if (InvariantsHold(state, view))
        return {};
    if (auto broken = checkPlayer(state); !broken.empty())
        return broken;
    if (auto broken = checkMonsters(state); !broken.empty())
        return broken;
    if (auto broken = checkDungeon(state); !broken.empty())
        return broken;
    return checkFlow(state, view);
}

} // namespace gloam::sim
