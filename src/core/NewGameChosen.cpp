// A new game started from the menu at any moment of the current one.
#include "core/Game.h"

namespace gloam {

void Game::NewGameChosen()
{
    if (m_gameTimerRunning)
        reportEnd(GameOutcome::Abandoned);
    // Nothing of the old game may reach the new one: no encounter pause, no
    // combat buttons, no question.
    m_view.disableDelayTimer();
    m_state.InEncounter = false;
    ShowCombatButtons(false);
    showPrompt(false);
    NewGame();
}

} // namespace gloam
