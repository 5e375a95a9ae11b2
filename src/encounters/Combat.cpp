/*
 * Checks whether each combat action is allowed and carries it out on the GameState. Fight,
 * CastSpell and DrinkPotion roll their effect, write it as a number in DamageText ("0" for none)
 * and as a sentence in ActionText, and return the sound and whether a consumable ran out.
 * CombatPrompt builds the question shown before each round.
 */
#include "encounters/Combat.h"

#include "util/MessageText.h"
#include "util/Saturating.h"

#include <algorithm>

namespace gloam {

using namespace std::string_view_literals;

bool MayAct(const GameState& s)
{
    // hasCurrentMonster is the guard that lets the actions read s.monster(CurrentMonster).
    return s.InEncounter && s.hasCurrentMonster();
}

bool MayCastSpell(const GameState& s)
{
    return MayAct(s) && s.ManaCrystals > 0;
}

bool MayDrinkPotion(const GameState& s)
{
    return MayAct(s) && s.Potions > 0;
}

CombatAction Fight(GameState& s, RandomSource& rng)
{
    const Monster& target = s.monster(s.CurrentMonster);
    const std::int64_t base = Roll(rng, 2, 5);
    // For example, a base roll of 6 and a weapon roll of 5 against a level 4 monster make 7
    // damage.
    const std::int32_t damage =
        ClampToInt32(base + Roll(rng, s.WeaponLevel, 3) - std::int64_t{target.Level});
    if (damage <= 0) {
        s.DamageText = "0";
        s.ActionText = "You miss.";
        return {};
    }
    AssignText(s.DamageText, damage);
    AssignText(s.ActionText, "You hit for ", s.DamageText, " damage.");
    // Kill only predicts the death; HitPoints are lowered later, from DamageText.
    return {damage >= target.HitPoints ? SoundName::Kill : SoundName::Hit};
}

CombatAction CastSpell(GameState& s, RandomSource& rng)
{
    --s.ManaCrystals;
    // The monster's level is not subtracted, so a spell never misses. For example, SpellLevel 2
    // rolls Roll(rng, 4, 5) and adds 5.
    const std::int32_t damage = AddClamped(Roll(rng, AddClamped(s.SpellLevel, s.SpellLevel), 5), 5);
    AssignText(s.DamageText, damage);
    AssignText(s.ActionText, "The ", s.Tables.spellName(s.SpellLevel), " spell does ", s.DamageText,
               " damage.");
    return {SoundName::Magic, s.ManaCrystals == 0};
}

CombatAction DrinkPotion(GameState& s, RandomSource& rng)
{
    --s.Potions;
    const std::int32_t heal = RandomRange(rng, 41, 80);
    s.Health = std::min(AddClamped(s.Health, heal), 100);
    // A potion deals no damage, so "0" leaves the monster's HitPoints unchanged when the exchange
    // resolves.
    s.DamageText = "0";
    // The rolled amount is told even when the cap swallowed part of it.
    AssignText(s.ActionText, "The potion restores ", heal, "% of your health.");
    return {SoundName::Potion, s.Potions == 0};
}

std::optional<Message> CombatPrompt(const GameState& s, std::string& text)
{
    if (!s.hasCurrentMonster())
        return std::nullopt;
    const Monster& m = s.monster(s.CurrentMonster);
    // Every monster of the Pit is "resurrected", whether it rose or not.
    const bool pit = s.playerOnGrid() && s.playerCell().Room == RoomType::PitOfSouls;
    const std::int64_t percent =
        m.MaxHitPoints > 0 ? static_cast<std::int64_t>(m.HitPoints) * 100 / m.MaxHitPoints : 0;
    AssignText(text, "Fighting ", pit ? "resurrected "sv : ""sv,
               s.Tables.monsterName(m.Kind, m.Level), "  (", percent,
               "%).\r\n\r\nWhat do you want to do?");
    // The Message views text, so it is valid only while the caller's string is unchanged.
    return Message{text, {Icon::monster(m.Level, m.Kind), 0, 0}};
}

} // namespace gloam
