#include "encounters/Exchange.h"

#include "util/MessageText.h"
#include "util/Saturating.h"

#include <charconv>

namespace gloam {

namespace {

std::int32_t damageFrom(const std::string& text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc{} && value > 0 ? value : 0;
}

// Takes the current monster off the list; the last entry fills its slot.
void removeMonster(GameState& s)
{
    if (s.MonsterCount == 1) {
        s.MonsterCount = 0;
        s.CurrentMonster = 0;
        s.Monsters.clear();
        return;
    }
    if (s.CurrentMonster == s.MonsterCount) {
        --s.MonsterCount;
        s.CurrentMonster = s.MonsterCount;
    } else {
        s.monster(s.CurrentMonster) = s.monster(s.MonsterCount);
        --s.MonsterCount;
    }
    s.Monsters.resize(static_cast<std::size_t>(s.MonsterCount));
}

// Half the kills leave loot, and a quarter of those a second piece.
void dropLoot(GameState& s, RandomSource& rng)
{
    if (!s.playerOnGrid())
        return;
    Cell& cell = s.playerCell();
    if (100.0f * rng.draw() < 50.0f) {
        cell.Loot = AddClamped(cell.Loot, 1);
        if (100.0f * rng.draw() < 25.0f)
            cell.Loot = AddClamped(cell.Loot, 1);
    }
}

} // namespace

Exchange ResolveExchange(GameState& s, RandomSource& rng, std::string& text)
{
    Monster& target = s.monster(s.CurrentMonster);
    // Name and icon are kept for the message, which outlives a killed monster
    // (the name tables never change during play).
    const std::string& name = s.Tables.monsterName(target.Kind, target.Level);
    const std::int32_t icon = Icon::monster(target.Level, target.Kind);
    AssignText(text, s.ActionText, "\r\n\r\n");

    target.HitPoints = AddClamped(target.HitPoints, -std::int64_t{damageFrom(s.DamageText)});
    if (target.HitPoints > 0) {
        std::int64_t damage = Roll(rng, target.Level, 5) - 2 * std::int64_t{s.ArmorLevel};
        if (damage > 0) {
            AppendText(text, name, " hits for ", damage, " damage.");
        } else {
            damage = 0;
            AppendText(text, name, " misses.");
        }
        s.Health = AddClamped(s.Health, -damage);
        // The end of the game replaces the blow's message.
        return {{text, {icon, 0, 0}}, s.Health <= 0};
    }
    AppendText(text, name, " is killed.");
    if (target.Level > s.BestKillLevel) {
        s.BestKillLevel = target.Level;
        s.BestKillKind = target.Kind;
    }
    removeMonster(s);
    dropLoot(s, rng);
    return {{text, {icon, 0, 0}}, false};
}

} // namespace gloam
