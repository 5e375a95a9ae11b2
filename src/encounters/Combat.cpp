// The player's three combat actions.  Each checks that it may act, applies
// its own effect, describes itself in DamageText and ActionText and hands
// over to the monster's reply.
#include "core/Game.h"
#include "core/MessageText.h"

#include <algorithm>

namespace gloam {

namespace {
bool mayAct(const GameState& s)
{
    // Silent outside an encounter and while no monster is left to face.
    return s.InEncounter && s.hasCurrentMonster();
}
} // namespace

void Game::FightButton()
{
    if (!mayAct(m_state))
        return;
    const Monster& target = m_state.monster(m_state.CurrentMonster);
    const std::int32_t base = Roll(2, 5);
    const std::int32_t damage = base + Roll(m_state.WeaponLevel, 3) - target.Level;
    if (damage > 0) {
        m_view.playSound(damage >= target.HitPoints ? SoundName::Kill : SoundName::Hit);
        AssignText(m_state.DamageText, damage);
        AssignText(m_state.ActionText, "You hit for ", m_state.DamageText, " damage.");
    } else {
        m_state.DamageText = "0";
        m_state.ActionText = "You miss.";
    }
    MonsterTurn();
}

void Game::MagicButton()
{
    if (!mayAct(m_state) || m_state.ManaCrystals <= 0)
        return;
    m_view.playSound(SoundName::Magic);
    if (--m_state.ManaCrystals == 0)
        m_view.setVisible(Control::MagicButton, false);
    const std::int32_t damage = Roll(2 * m_state.SpellLevel, 5) + 5;
    AssignText(m_state.DamageText, damage);
    AssignText(m_state.ActionText, "The ", m_state.Tables.spellName(m_state.SpellLevel),
               " spell does ", m_state.DamageText, " damage.");
    MonsterTurn();
}

void Game::PotionButton()
{
    if (!mayAct(m_state) || m_state.Potions <= 0)
        return;
    m_view.playSound(SoundName::Potion);
    if (--m_state.Potions == 0)
        m_view.setVisible(Control::PotionButton, false);
    const std::int32_t heal = RandomRange(m_rng, 41, 80);
    m_state.Health = std::min(m_state.Health + heal, 100);
    m_state.DamageText = "0";
    // The rolled amount is told even when the cap swallowed part of it.
    AssignText(m_state.ActionText, "The potion restores ", heal, "% of your health.");
    MonsterTurn();
}

} // namespace gloam
