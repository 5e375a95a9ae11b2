// A room's encounter put in sequence: each tick of the delay timer either
// offers combat against the current monster or, once the room is clear,
// searches it; each combat action hands over to the monster's reply, which
// re-arms the timer for the next round.
#include "core/Game.h"
#include "encounters/Combat.h"
#include "encounters/Exchange.h"
#include "encounters/Search.h"

namespace gloam {

namespace {
constexpr int ExchangeDelayMs = 1000;
} // namespace

void Game::DelayTimerTick()
{
    // A finished encounter (or game) lets the timer fire without effect;
    // so does a paused game, whose timer is frozen.
    if (!m_state.InEncounter || m_state.Paused)
        return;
    ShowCombatButtons(false);
    m_view.disableDelayTimer();
    if (m_state.MonsterCount != 0)
        showCombatPrompt();
    else
        SearchRoom();
}

void Game::showCombatPrompt()
{
    if (const auto prompt = CombatPrompt(m_state, m_text)) {
        show(*prompt);
        ShowCombatButtons(true);
    }
}

void Game::FightButton()
{
    // Silent outside an encounter, while no monster is left to face and
    // while paused.
    if (!m_state.Paused && MayAct(m_state))
        afterAction(Fight(m_state, m_rng), Control::FightButton);
}

void Game::MagicButton()
{
    if (!m_state.Paused && MayCastSpell(m_state))
        afterAction(CastSpell(m_state, m_rng), Control::MagicButton);
}

void Game::PotionButton()
{
    if (!m_state.Paused && MayDrinkPotion(m_state))
        afterAction(DrinkPotion(m_state, m_rng), Control::PotionButton);
}

void Game::afterAction(const CombatAction& action, Control button)
{
    if (action.sound)
        m_view.playSound(*action.sound);
    if (action.usedLast)
        m_view.setVisible(button, false);
    MonsterTurn();
}

void Game::MonsterTurn()
{
    if (!m_state.hasCurrentMonster())
        return;
    ShowCombatButtons(false);
    const Exchange exchange = ResolveExchange(m_state, m_rng, m_text);
    if (exchange.playerDied) {
        LoseGame();
        return;
    }
    show(exchange.message);
    // Re-arming while armed restarts the second.
    m_view.armDelayTimer(ExchangeDelayMs);
}

void Game::SearchRoom()
{
    if (!m_state.playerOnGrid())
        return;
    tell(SearchCell(m_state, m_rng, m_text));
    releasePlayer();
}

} // namespace gloam
