// Walking from cell to cell and arriving in rooms, put in sequence: the
// arrow keys and the compass square end in TryMove; a step into a cell ends
// in EnterRoom, which on a first visit starts the room's paced encounter.
#include "core/Game.h"
#include "dungeon/Movement.h"
#include "dungeon/RoomEntry.h"

namespace gloam {

namespace {
constexpr int EntryDelayMs = 2500;
} // namespace

void Game::KeyDown(int keyCode)
{
    if (keyCode == KeyCode::Pause || keyCode == KeyCode::Space) {
        TogglePause();
        return;
    }
    if (m_state.Paused)
        return;
    const std::int32_t x = m_state.PlayerX;
    const std::int32_t y = m_state.PlayerY;
    switch (keyCode) {
    case KeyCode::Left:
        TryMove(x - 1, y);
        break;
    case KeyCode::Up:
        TryMove(x, y - 1);
        break;
    case KeyCode::Right:
        TryMove(x + 1, y);
        break;
    case KeyCode::Down:
        TryMove(x, y + 1);
        break;
    case KeyCode::F:
        FightButton();
        break;
    case KeyCode::M:
        MagicButton();
        break;
    case KeyCode::P:
        PotionButton();
        break;
    default:
        break; // swallowed like every other key
    }
}

void Game::MouseUp(float x, float y)
{
    if (m_state.Paused)
        return;
    if (const auto target = CompassTarget(m_state, x, y))
        TryMove(target->x, target->y);
}

void Game::TryMove(std::int32_t newX, std::int32_t newY)
{
    if (!m_state.CanMove || !m_state.playerOnGrid())
        return;
    switch (const MoveKind kind = ClassifyMove(m_state, newX, newY)) {
    case MoveKind::LockedDoor:
    case MoveKind::DeadEnd:
        tell(BlockedMove(m_state, m_rng, kind));
        break;
    case MoveKind::Exit:
        WinGame();
        break;
    case MoveKind::Step:
        m_view.playSound(SoundName::Move);
        m_state.PlayerX = newX;
        m_state.PlayerY = newY;
        EnterRoom();
        break;
    }
}

void Game::EnterRoom()
{
    if (!m_state.playerOnGrid())
        return;
    ArriveInRoom(m_state);
    m_view.drawMapPanel();
    if (m_state.playerCell().Visited)
        enterLaterVisit();
    else
        enterFirstVisit();
}

void Game::enterLaterVisit()
{
    const RoomEntry entry = RevisitRoom(m_state, m_rng);
    if (entry.encounter) {
        haltPlayer();
        // The delay is armed before the message goes up.
        StartDelay();
    }
    tell(entry.outcome);
}

void Game::enterFirstVisit()
{
    // Movement goes off and the blank panel comes up before anything happens.
    haltPlayer();
    const RoomEntry entry = ExploreRoom(m_state, m_rng);
    tell(entry.outcome);
    if (entry.encounter)
        StartDelay();
    else
        releasePlayer();
}

void Game::StartDelay()
{
    m_state.InEncounter = true;
    m_view.armDelayTimer(EntryDelayMs);
}

void Game::haltPlayer()
{
    m_state.CanMove = false;
    m_view.drawMapPanel();
    m_view.setVisible(Control::Map, true);
}

void Game::releasePlayer()
{
    m_state.InEncounter = false;
    m_state.CanMove = true;
    if (m_state.HasMap)
        m_view.drawMapPanel();
    else
        m_view.setVisible(Control::Map, false);
}

} // namespace gloam
