/*
 * Checks the game state and the window's controls against one fixed table of invariants: the
 * ranges of the player's numbers, of each listed monster and of each cell, and whether the game's
 * flow agrees with the controls on screen. Each rule has a scope that says which subjects it is
 * run over. InvariantsHold runs every rule over its subjects with branch-free folds. Only when one
 * fails does DescribeBrokenInvariant walk the table again, in order, to name the first broken rule
 * and its value. CheckInvariants joins the two and returns an empty string when everything holds.
 */
#include "Invariants.h"

#include <array>
#include <cstddef>
#include <utility>

namespace gloam::sim {

namespace {

// What a rule looks at: the game, the window, and for the rules of one
// monster or one cell, that monster or cell.
struct Subject {
    const GameState& s;
    const SimView& view;
    // Set only while the monster rules run and null otherwise, so only a rule of
    // Scope::EachMonster may read it; the same holds for cell and Scope::EachCell.
    const Monster* monster = nullptr;
    const Cell* cell = nullptr;

    // The game countdown counts as running whenever the view's game timer is enabled.
    bool running() const { return view.gameTimer().enabled; }
    bool prompt() const
    {
        // The yes/no question counts as up when either of its two buttons is visible.
        return view.visible(Control::YesButton) || view.visible(Control::NoButton);
    }
    bool fight() const { return view.visible(Control::FightButton); }
    // The player is in play while able to move or while in an encounter.
    bool playing() const { return s.CanMove || s.InEncounter; }
};

// A Game rule is run once, an EachMonster rule once per listed monster, and an EachCell rule once
// per cell of the GridSize by GridSize grid.
enum class Scope { Game, EachMonster, EachCell };

// One invariant: when it is broken, and how that is told.  `named` is the
// variable whose value follows the words; `more` adds what else explains it.
struct Rule {
    Scope scope;
    const char* words;
    bool (*broken)(const Subject&);
    const char* named = nullptr;
    // Read only when `named` is set; its value follows the name in the description.
    std::int64_t (*value)(const Subject&) = nullptr;
    // Appended after the named part. A rule with neither `named` nor `more` is told by its words
    // alone.
    std::string (*more)(const Subject&) = nullptr;
};

// Example with lo 1 and hi 7: v = 0 gives 0 - 1, which wraps to 4294967295 and exceeds 6, so it is
// outside; v = 7 gives 6, which does not exceed 6, so it is inside.
constexpr bool outside(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    // One comparison for both ends: below lo wraps round to a large number.
    return static_cast<std::uint32_t>(v - lo) > static_cast<std::uint32_t>(hi - lo);
}

using S = const Subject&;

// Every invariant, in the order they are told: the player, the monsters, the
// dungeon, then the flow of the game against the controls on screen.
constexpr Rule Rules[] = {
    {Scope::Game, "Health above 100", [](S x) { return x.s.Health > 100; }, "Health",
     [](S x) -> std::int64_t { return x.s.Health; }},
    {Scope::Game, "WeaponLevel outside 1..7", [](S x) { return outside(x.s.WeaponLevel, 1, 7); },
     "WeaponLevel", [](S x) -> std::int64_t { return x.s.WeaponLevel; }},
    {Scope::Game, "ArmorLevel outside 1..7", [](S x) { return outside(x.s.ArmorLevel, 1, 7); },
     "ArmorLevel", [](S x) -> std::int64_t { return x.s.ArmorLevel; }},
    {Scope::Game, "SpellLevel outside 1..7", [](S x) { return outside(x.s.SpellLevel, 1, 7); },
     "SpellLevel", [](S x) -> std::int64_t { return x.s.SpellLevel; }},
    {Scope::Game, "Potions negative", [](S x) { return x.s.Potions < 0; }, "Potions",
     [](S x) -> std::int64_t { return x.s.Potions; }},
    {Scope::Game, "ManaCrystals negative", [](S x) { return x.s.ManaCrystals < 0; }, "ManaCrystals",
     [](S x) -> std::int64_t { return x.s.ManaCrystals; }},
    {Scope::Game, "TimeLeft above 600", [](S x) { return x.s.TimeLeft > 600; }, "TimeLeft",
     [](S x) -> std::int64_t { return x.s.TimeLeft; }},
    {Scope::Game, "RoomsExplored outside 0..25",
     [](S x) { return outside(x.s.RoomsExplored, 0, 25); }, "RoomsExplored",
     [](S x) -> std::int64_t { return x.s.RoomsExplored; }},
    {Scope::Game, "TreasureFound negative", [](S x) { return x.s.TreasureFound < 0; },
     "TreasureFound", [](S x) -> std::int64_t { return x.s.TreasureFound; }},
    {Scope::Game, "BestKillLevel outside 0..7",
     [](S x) { return outside(x.s.BestKillLevel, 0, 7); }, "BestKillLevel",
     [](S x) -> std::int64_t { return x.s.BestKillLevel; }},
    {Scope::Game, "BestKillKind outside 1..3 after a kill",
     [](S x) { return x.s.BestKillLevel > 0 && outside(x.s.BestKillKind, 1, 3); }, "BestKillKind",
     [](S x) -> std::int64_t { return x.s.BestKillKind; }},

    {Scope::Game, "MonsterCount negative", [](S x) { return x.s.MonsterCount < 0; }, "MonsterCount",
     [](S x) -> std::int64_t { return x.s.MonsterCount; }},
    {Scope::Game, "MonsterCount differs from the monster list's length",
     [](S x) { return static_cast<std::size_t>(x.s.MonsterCount) != x.s.Monsters.size(); },
     "MonsterCount", [](S x) -> std::int64_t { return x.s.MonsterCount; },
     [](S x) { return " with " + std::to_string(x.s.Monsters.size()) + " monsters listed"; }},
    {Scope::Game, "CurrentMonster outside 1..MonsterCount",
     [](S x) { return x.s.MonsterCount > 0 && outside(x.s.CurrentMonster, 1, x.s.MonsterCount); },
     "CurrentMonster", [](S x) -> std::int64_t { return x.s.CurrentMonster; },
     [](S x) { return " with MonsterCount " + std::to_string(x.s.MonsterCount); }},
    {Scope::Game, "CurrentMonster set in a room without monsters",
     [](S x) { return x.s.MonsterCount == 0 && x.s.CurrentMonster != 0; }, "CurrentMonster",
     [](S x) -> std::int64_t { return x.s.CurrentMonster; }},
    {Scope::EachMonster, "a monster's Level outside 1..7",
     [](S x) { return outside(x.monster->Level, 1, 7); }, "Level",
     [](S x) -> std::int64_t { return x.monster->Level; }},
    {Scope::EachMonster, "a monster's Kind outside 1..3",
     [](S x) { return outside(x.monster->Kind, 1, 3); }, "Kind",
     [](S x) -> std::int64_t { return x.monster->Kind; }},
    {Scope::EachMonster, "a dead monster left in the list",
     [](S x) { return x.monster->HitPoints <= 0; }, "HitPoints",
     [](S x) -> std::int64_t { return x.monster->HitPoints; }},
    {Scope::EachMonster, "a monster's HitPoints above its MaxHitPoints",
     [](S x) { return x.monster->HitPoints > x.monster->MaxHitPoints; }, "HitPoints",
     [](S x) -> std::int64_t { return x.monster->HitPoints; }},
    {Scope::EachMonster, "a monster's X outside 38..97",
     [](S x) { return outside(x.monster->X, 38, 97); }, "X",
     [](S x) -> std::int64_t { return x.monster->X; }},
    {Scope::EachMonster, "a monster's Y outside 2..101",
     [](S x) { return outside(x.monster->Y, 2, 101); }, "Y",
     [](S x) -> std::int64_t { return x.monster->Y; }},

    {Scope::EachCell, "a cell's Treasure negative", [](S x) { return x.cell->Treasure < 0; },
     "Treasure", [](S x) -> std::int64_t { return x.cell->Treasure; }},
    {Scope::EachCell, "a cell's Loot negative", [](S x) { return x.cell->Loot < 0; }, "Loot",
     [](S x) -> std::int64_t { return x.cell->Loot; }},

    {Scope::Game, "CanMove and InEncounter both on",
     [](S x) { return x.s.CanMove && x.s.InEncounter; }},
    {Scope::Game, "the countdown runs but the player can neither move nor fight",
     [](S x) { return x.running() && !x.playing(); }},
    {Scope::Game, "the countdown runs while the yes/no question is up",
     [](S x) { return x.running() && x.prompt(); }},
    {Scope::Game, "the yes/no question is up during play",
     [](S x) { return x.prompt() && x.playing(); }},
    {Scope::Game, "the player stands outside the grid",
     [](S x) { return x.running() && !x.s.playerOnGrid(); }, nullptr, nullptr,
     [](S x) {
         // This rule names no single variable, so both coordinates are told here.
         return " (PlayerX = " + std::to_string(x.s.PlayerX) +
                ", PlayerY = " + std::to_string(x.s.PlayerY) + ")";
     }},
    {Scope::Game, "the countdown runs after the player died",
     [](S x) { return x.running() && x.s.Health <= 0; }, "Health",
     [](S x) -> std::int64_t { return x.s.Health; }},
    {Scope::Game, "play goes on after the game ended",
     [](S x) { return !x.s.AskingInstructions && (x.running() || x.playing()); }},
    {Scope::Game, "the combat buttons are up while the encounter timer runs",
     [](S x) { return x.s.InEncounter && x.fight() && x.view.delayTimer().enabled; }},
    {Scope::Game, "the encounter is stalled: no combat buttons and no timer armed",
     [](S x) { return x.s.InEncounter && !x.fight() && !x.view.delayTimer().enabled; }},
    {Scope::Game, "the combat buttons are up without a monster to fight",
     [](S x) { return x.fight() && !x.s.hasCurrentMonster(); }},
    {Scope::Game, "the combat buttons are up outside an encounter",
     [](S x) { return x.fight() && !x.s.InEncounter; }},
    {Scope::Game, "MagicButton shown without the fight or without crystals",
     [](S x) {
         // The buttons are only checked for visibility, so a shown button with zero crystals
         // breaks the rule even while the fight is up.
         return x.view.visible(Control::MagicButton) && (!x.fight() || x.s.ManaCrystals <= 0);
     },
     "ManaCrystals", [](S x) -> std::int64_t { return x.s.ManaCrystals; }},
    {Scope::Game, "PotionButton shown without the fight or without potions",
     [](S x) { return x.view.visible(Control::PotionButton) && (!x.fight() || x.s.Potions <= 0); },
     "Potions", [](S x) -> std::int64_t { return x.s.Potions; }},
};

// Drives the index sequence below, so every rule added to the table is checked without further
// edits.
constexpr std::size_t RuleCount = std::size(Rules);

// Whether any rule of the scope is broken.  The rules are unrolled and their
// tests inlined, and folded without branches: the bot checks them after every
// one of millions of events, and nearly always they hold.
template <Scope scope, std::size_t... I>
bool anyBroken(const Subject& subject, std::index_sequence<I...>)
{
    // `|` rather than `||` evaluates every rule's term. The `&&` inside each term still
    // short-circuits, so a monster or cell test is never called with a null pointer during another
    // scope's pass.
    return (false | ... | (Rules[I].scope == scope && Rules[I].broken(subject)));
}

template <Scope scope> bool anyBroken(const Subject& subject)
{
    return anyBroken<scope>(subject, std::make_index_sequence<RuleCount>{});
}

// Example: with Health 120 the first rule is told as "Health above 100 (Health = 120)". The
// CurrentMonster range rule adds " with MonsterCount 3" after its value.
std::string tell(const Rule& rule, const Subject& subject)
{
    std::string words = rule.words;
    if (rule.named)
        words += std::string(" (") + rule.named + " = " + std::to_string(rule.value(subject)) + ")";
    if (rule.more)
        words += rule.more(subject);
    return words;
}

} // namespace

// Every monster and every cell is checked even after a break is found: the results are ORed, not
// returned early.
bool InvariantsHold(const GameState& state, const SimView& view)
{
    Subject subject{state, view};
    bool broken = anyBroken<Scope::Game>(subject);
    for (const Monster& m : state.Monsters) {
        subject.monster = &m;
        broken |= anyBroken<Scope::EachMonster>(subject);
    }
    // Cleared before the cell pass so that pass holds only its cell.
    subject.monster = nullptr;
    // Rows and columns run from 1 to GridSize, the indexing state.cell is called with here.
    for (int row = 1; row <= GridSize; ++row)
        for (int column = 1; column <= GridSize; ++column) {
            subject.cell = &state.cell(row, column);
            broken |= anyBroken<Scope::EachCell>(subject);
        }
    return !broken;
}

// Walks the table in its order and tells the first broken rule. A monster rule is told for the
// first failing monster in list order, and a cell rule for the first failing cell, row by row,
// with its row and column. Because the checks are the same tests InvariantsHold runs, a failed
// InvariantsHold always finds a description here.
std::string DescribeBrokenInvariant(const GameState& state, const SimView& view)
{
    for (const Rule& rule : Rules) {
        // A fresh subject for each rule, so no monster or cell pointer carries over from the
        // previous rule.
        Subject subject{state, view};
        switch (rule.scope) {
        case Scope::Game:
            if (rule.broken(subject))
                return tell(rule, subject);
            break;
        case Scope::EachMonster:
            for (const Monster& m : state.Monsters) {
                subject.monster = &m;
                if (rule.broken(subject))
                    return tell(rule, subject);
            }
            break;
        case Scope::EachCell:
            for (int row = 1; row <= GridSize; ++row)
                for (int column = 1; column <= GridSize; ++column) {
                    subject.cell = &state.cell(row, column);
                    if (rule.broken(subject))
                        return tell(rule, subject) + " at row " + std::to_string(row) +
                               ", column " + std::to_string(column);
                }
            break;
        }
    }
    // Empty when no rule is broken.
    return {};
}

std::string CheckInvariants(const GameState& state, const SimView& view)
{
    // The cheap pass runs first, so the strings of a description are built only when something is
    // broken.
    if (InvariantsHold(state, view))
        return {};
    return DescribeBrokenInvariant(state, view);
}

} // namespace gloam::sim
