// The second half of an exchange of blows: the player's damage lands, then
// the monster either strikes back or is killed and taken off the list.
#include "core/Game.h"
#include "core/MessageText.h"

#include <charconv>

namespace gloam {

namespace {
constexpr int ExchangeDelayMs = 1000;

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
} // namespace

void Game::MonsterTurn()
{
    GameState& s = m_state;
    if (!s.hasCurrentMonster())
        return;
    ShowCombatButtons(false);

    Monster& target = s.monster(s.CurrentMonster);
    // Name and icon are kept for the message, which outlives a killed monster
    // (the name tables never change during play).
    const std::string& name = s.Tables.monsterName(target.Kind, target.Level);
    const int icon = Icon::monster(target.Level, target.Kind);
    std::string& text = m_text;
    AssignText(text, s.ActionText, "\r\n\r\n");

    target.HitPoints -= damageFrom(s.DamageText);
    if (target.HitPoints > 0) {
        std::int32_t damage = Roll(target.Level, 5) - 2 * s.ArmorLevel;
        if (damage > 0) {
            AppendText(text, name, " hits for ", damage, " damage.");
        } else {
            damage = 0;
            AppendText(text, name, " misses.");
        }
        s.Health -= damage;
        if (s.Health <= 0) {
            // The end-of-game message replaces the blow; no further delay.
            LoseGame();
            return;
        }
    } else {
        AppendText(text, name, " is killed.");
        if (target.Level > s.BestKillLevel) {
            s.BestKillLevel = target.Level;
            s.BestKillKind = target.Kind;
        }
        removeMonster(s);
        if (s.playerOnGrid()) {
            Cell& cell = s.playerCell();
            if (100.0f * draw() < 50.0f) {
                ++cell.Loot;
                if (100.0f * draw() < 25.0f)
                    ++cell.Loot;
            }
        }
    }
    ShowMessage(text, icon, 0, 0);
    // Re-arming while armed restarts the second.
    m_view.armDelayTimer(ExchangeDelayMs);
}

} // namespace gloam
