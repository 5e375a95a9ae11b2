// The one-second countdown and the two ends of a game with their score.
#include "core/Game.h"
#include "util/MessageText.h"
#include "util/Saturating.h"

#include <algorithm>

namespace gloam {

ScorePoints PointsFor(std::int32_t timeLeft, std::int32_t rooms, std::int32_t treasure, bool won)
{
    // Worked in 64 bits so that no penalty, however large, can wrap around.
    return {5 * static_cast<std::int64_t>(timeLeft),
            100 * static_cast<std::int64_t>(std::min(rooms, 10)),
            200 * static_cast<std::int64_t>(std::min(treasure, 5)), won ? ExitBonus : 0};
}

std::int32_t ScoreFor(const GameState& state, bool won)
{
    return ClampToInt32(
        PointsFor(state.TimeLeft, state.RoomsExplored, state.TreasureFound, won).sum());
}

void Game::GameTimerTick()
{
    // A tick that arrives after the countdown was stopped, or while it is
    // frozen by the pause, has nothing to count.
    if (!m_gameTimerRunning || m_state.Paused)
        return;
    m_state.TimeLeft = AddClamped(m_state.TimeLeft, -1);
    m_view.drawClock();
    // Penalties may already have pushed the time below zero: this tick ends it.
    if (m_state.TimeLeft <= 0)
        LoseGame();
}

void Game::endGame(bool won)
{
    m_view.playSound(won ? SoundName::Special : SoundName::End);
    stopGameTimer();
    m_state.InEncounter = false;
    m_state.CanMove = false;
    m_state.AskingInstructions = false;
    // Not redrawn: the panel keeps its last picture and covers the compass.
    m_view.setVisible(Control::Map, true);
    ShowCombatButtons(false);
    m_state.Score = ScoreFor(m_state, won);
    reportEnd(won ? GameOutcome::Win
                  : (m_state.Health > 0 ? GameOutcome::Timeout : GameOutcome::Death));
    // A DelayTimer still armed now fires into a finished game and does nothing.
}

void Game::reportEnd(GameOutcome outcome)
{
    const bool won = outcome == GameOutcome::Win;
    GameEnd end;
    end.outcome = outcome;
    end.score = ScoreFor(m_state, won);
    end.timeLeft = m_state.TimeLeft;
    end.roomsExplored = m_state.RoomsExplored;
    end.treasureFound = m_state.TreasureFound;
    end.exitBonus = won ? ExitBonus : 0;
    end.secondsPlayed = ClampToInt32(
        std::max<std::int64_t>(0, StartingSeconds - static_cast<std::int64_t>(m_state.TimeLeft)));
    end.killLevel = m_state.BestKillLevel;
    if (m_state.BestKillLevel > 0)
        end.killName = m_state.Tables.monsterName(m_state.BestKillKind, m_state.BestKillLevel);
    m_view.gameEnded(end);
}

void Game::WinGame()
{
    endGame(true);
    AssignText(m_text, "You win!  Score:  ", formatScore(m_state.Score),
               "\r\n\r\nYou have reached the exit!  Good work!  Do you want to play again?");
    ShowMessage(m_text, Icon::Player, Icon::SackOfGold, Icon::Ring);
    showPrompt(true);
}

void Game::LoseGame()
{
    endGame(false);
    AssignText(m_text, "Game over.  Score:  ", formatScore(m_state.Score), "\r\n\r\n");
    if (m_state.Health > 0) {
        AppendText(m_text, "Sorry...  you ran out of time!  Do you want to try again?");
        ShowMessage(m_text, Icon::Player, Icon::Boots, Icon::GreenFace);
    } else {
        AppendText(m_text, "Sorry...  you died!  Do you want to try again?");
        ShowMessage(m_text, Icon::Player, Icon::RedDemon, Icon::GreenFace);
    }
    showPrompt(true);
}

} // namespace gloam
