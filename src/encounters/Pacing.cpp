// The encounter's pace: each tick of the delay timer either offers combat
// against the current monster or, once the room is clear, searches it.
#include "core/Game.h"
#include "core/MessageText.h"

namespace gloam {

using namespace std::string_view_literals;

void Game::DelayTimerTick()
{
    // A finished encounter (or game) lets the timer fire without effect.
    if (!m_state.InEncounter)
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
    const GameState& s = m_state;
    if (!s.hasCurrentMonster())
        return;
    const Monster& m = s.monster(s.CurrentMonster);
    // Every monster of the Pit is "resurrected", whether it rose or not.
    const bool pit = s.playerOnGrid() && s.playerCell().Room == RoomType::PitOfSouls;
    const std::int64_t percent =
        m.MaxHitPoints > 0 ? static_cast<std::int64_t>(m.HitPoints) * 100 / m.MaxHitPoints : 0;
    AssignText(m_text, "Fighting ", pit ? "resurrected "sv : ""sv,
               s.Tables.monsterName(m.Kind, m.Level), "  (", percent,
               "%).\r\n\r\nWhat do you want to do?");
    ShowMessage(m_text, Icon::monster(m.Level, m.Kind), 0, 0);
    ShowCombatButtons(true);
}

} // namespace gloam
