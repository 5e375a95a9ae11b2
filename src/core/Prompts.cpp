// A new game, the start of the adventure and the yes/no conversation around
// them: the welcome question and the replay question share one pair of links.
#include "core/Game.h"
#include "data/DungeonGenerator.h"

namespace gloam {

void Game::NewGame()
{
    // A new game is never paused.
    m_state.Paused = false;
    m_pausedAutomatically = false;
    m_view.newGameStarting();
    stopGameTimer();

    GameState& s = m_state;
    s.Health = 100;
    s.ManaCrystals = 1;
    s.WeaponLevel = 1;
    s.ArmorLevel = 1;
    s.SpellLevel = 1;
    s.HasKey = false;
    s.HasMap = false;
    s.Potions = 3;
    s.TimeLeft = StartingSeconds;
    s.Score = 0;
    s.CanMove = false;
    s.InEncounter = false;
    s.BestKillLevel = 0;
    s.RoomsExplored = 0;
    s.TreasureFound = 0;
    // The last room of the previous game, its monsters and the player's old
    // position stay on screen until the first room of this one is entered.
    s.RoomName = "Gloamreach";

    GenerateDungeon(s, m_rng);

    // With movement off this is the blank plate, covering the compass.
    m_view.drawMapPanel();
    m_view.setVisible(Control::Map, true);
    m_view.clearClock();

    s.AskingInstructions = true;
    ShowMessage("Welcome to Gloamreach!  Do you need instructions?", Icon::GreenFace, Icon::Player,
                0);
    showPrompt(true);
}

void Game::StartAdventure()
{
    m_view.playSound(SoundName::Begin);
    ShowMessage("You have ten minutes to reach the exit.  Good luck!", Icon::Player, 0, 0);
    m_state.PlayerX = 1;
    m_state.PlayerY = RandomRange(m_rng, 1, GridSize);
    EnterRoom();
    startGameTimer();
}

void Game::YesClicked()
{
    // A hidden link cannot be clicked.
    if (!m_promptShown || m_state.Paused)
        return;
    showPrompt(false);
    if (m_state.AskingInstructions) {
        m_view.showModal(ModalWindow::Instructions);
        StartAdventure();
    } else {
        NewGame();
    }
}

void Game::NoClicked()
{
    if (!m_promptShown || m_state.Paused)
        return;
    showPrompt(false);
    if (m_state.AskingInstructions)
        StartAdventure();
    else
        m_view.quit();
}

void Game::ExitClicked()
{
    // Left in the middle of an adventure: it still counts as played.
    if (m_gameTimerRunning)
        reportEnd(GameOutcome::Abandoned);
    m_view.quit();
}

} // namespace gloam
