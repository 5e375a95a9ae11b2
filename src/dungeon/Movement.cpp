// Walking from cell to cell: the arrow keys and the compass square both end
// in TryMove, which enforces the walls, the locked doors and the one exit.
#include "core/Game.h"

namespace gloam {

namespace {
// The compass square is the map panel's 80 x 80 rectangle.
constexpr int CompassSize = 80;
} // namespace

void Game::KeyDown(int keyCode)
{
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

std::int32_t CompassDirection(float fx, float fy)
{
    // The diagonals split the square into four triangles; points on a
    // diagonal stay on the side the strict comparisons leave them.
    std::int32_t d = fx > 1.0f - fy ? 3 : 1;
    if (fx < fy)
        ++d;
    return d;
}

void Game::MouseUp(float x, float y)
{
    const auto left = static_cast<float>(m_state.Anchors.MapLeft);
    const auto top = static_cast<float>(m_state.Anchors.MapTop);
    const auto size = static_cast<float>(CompassSize);
    // The border lines themselves belong to no triangle.
    if (!(x > left && y > top && x < left + size && y < top + size) || !m_state.CanMove)
        return;
    const float fx = (x - left) / size;
    const float fy = (y - top) / size;
    const std::int32_t px = m_state.PlayerX;
    const std::int32_t py = m_state.PlayerY;
    switch (CompassDirection(fx, fy)) {
    case 1:
        TryMove(px, py - 1);
        break;
    case 2:
        TryMove(px - 1, py);
        break;
    case 3:
        TryMove(px + 1, py);
        break;
    default:
        TryMove(px, py + 1);
        break;
    }
}

void Game::TryMove(std::int32_t newX, std::int32_t newY)
{
    if (!m_state.CanMove || !m_state.playerOnGrid())
        return;

    const std::int32_t px = m_state.PlayerX;
    bool deadEnd = newX < 1 || newY < 1 || newY > GridSize;
    if (!deadEnd && newX > px)
        deadEnd = !m_state.playerCell().EastOpen; // east, also out through the exit
    else if (!deadEnd && newX < px)
        deadEnd = !m_state.cell(newY, newX).EastOpen;

    // The door is found before the walls: it shows even where no passage leads.
    const bool onGrid = newX >= 1 && newX <= GridSize && newY >= 1 && newY <= GridSize;
    const bool lockedDoor =
        onGrid && m_state.cell(newY, newX).Room == RoomType::LockedDoor && !m_state.HasKey;

    if (lockedDoor) {
        m_view.playSound(SoundName::NoMove);
        m_state.TimeLeft -= 3;
        const std::int32_t k = 1 + RandomInt(m_rng, 3);
        ShowMessage(m_state.Tables.description(RoomType::LockedDoor, k), Icon::Boots, Icon::Key, 0);
    } else if (deadEnd) {
        m_view.playSound(SoundName::NoMove);
        m_state.TimeLeft -= 3;
        ShowMessage("The passages wind around, and eventually come to a dead end.", Icon::Boots, 0,
                    0);
    } else if (newX > GridSize) {
        WinGame();
    } else {
        m_view.playSound(SoundName::Move);
        m_state.PlayerX = newX;
        m_state.PlayerY = newY;
        EnterRoom();
    }
}

} // namespace gloam
