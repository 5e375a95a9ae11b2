// The pause: both timers frozen with what is left of their intervals, the
// sound cut off and every input but the pause's own and Exit ignored, until
// the game goes on exactly where it stopped.  Nothing is drawn from the
// random source, so a paused game plays on as it would have without.
#include "core/Game.h"

namespace gloam {

bool Game::mayPause() const
{
    // Not at the welcome or replay question, nor before the first game.
    return m_gameTimerRunning && !m_state.Paused;
}

void Game::pause(bool automatic)
{
    if (m_state.Paused) {
        // The player's own pause outlasts the window's return, and the card
        // says so.
        if (!automatic && m_pausedAutomatically) {
            m_pausedAutomatically = false;
            m_view.repaint();
        }
        return;
    }
    if (!mayPause())
        return;
    m_state.Paused = true;
    m_pausedAutomatically = automatic;
    m_view.freezeTimers();
    m_view.stopSound();
    m_view.repaint();
}

void Game::PauseGame()
{
    pause(false);
}

void Game::AutoPauseGame()
{
    pause(true);
}

void Game::ResumeGame()
{
    if (!m_state.Paused)
        return;
    m_state.Paused = false;
    m_pausedAutomatically = false;
    m_view.repaint();
    m_view.thawTimers();
}

void Game::AutoResumeGame()
{
    if (m_state.Paused && m_pausedAutomatically)
        ResumeGame();
}

void Game::TogglePause()
{
    if (m_state.Paused)
        ResumeGame();
    else
        PauseGame();
}

} // namespace gloam
