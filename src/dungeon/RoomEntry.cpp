// Arriving in a cell: the room's name and picture, and on a first visit its
// monsters, whether its treasure stays, its event and the start of the paced
// encounter.  A later visit finds the room empty, except the Pit of Souls,
// which raises the strongest monster killed so far.
#include "core/Game.h"

#include <algorithm>

namespace gloam {

namespace {
constexpr std::int32_t MinLevel = 1;
constexpr std::int32_t MaxLevel = 7;
constexpr int EntryDelayMs = 2500;
} // namespace

void Game::StartDelay()
{
    m_state.InEncounter = true;
    m_view.armDelayTimer(EntryDelayMs);
}

void Game::EnterRoom()
{
    if (!m_state.playerOnGrid())
        return;
    const std::int32_t type = m_state.playerCell().Room;
    // The same cell always shows the same one of the eight room views.
    m_state.RoomPicture = ((m_state.PlayerX + 5 * m_state.PlayerY) % 8) + 1;
    m_view.drawMapPanel();
    m_state.RoomName = m_state.Tables.room(type).Name;
    if (m_state.playerCell().Visited)
        enterLaterVisit(type);
    else
        enterFirstVisit(type);
}

void Game::enterLaterVisit(std::int32_t type)
{
    GameState& s = m_state;
    const std::int32_t icon = s.Tables.room(type).Icon;
    if (type == RoomType::PitOfSouls && s.BestKillLevel > 0) {
        s.CanMove = false;
        m_view.drawMapPanel();
        m_view.setVisible(Control::Map, true);
        Monster risen;
        risen.Level = std::clamp(s.BestKillLevel, MinLevel, MaxLevel);
        risen.Kind = std::clamp(s.BestKillKind, 1, 3);
        risen.MaxHitPoints = risen.Level * 8 + 4;
        risen.HitPoints = risen.MaxHitPoints;
        risen.X = 38 + RandomInt(m_rng, 60);
        risen.Y = 2 + RandomInt(m_rng, 100);
        s.Monsters.assign(1, risen);
        s.MonsterCount = 1;
        s.CurrentMonster = 1;
        StartDelay();
        ShowMessage("The foul creature has raised from the dead!", icon, 0, 0);
        return;
    }
    // Nothing here: the player may walk on at once.
    s.Monsters.clear();
    s.MonsterCount = 0;
    s.CurrentMonster = 0;
    ShowMessage("The area is empty.", icon, 0, 0);
}

Monster Game::newMonster(std::int32_t type)
{
    const GameState& s = m_state;
    Monster m;
    if (type == RoomType::PitOfSouls && s.BestKillLevel > 0) {
        // A copy of the best kill, tougher than an ordinary monster.
        m.Level = std::clamp(s.BestKillLevel, MinLevel, MaxLevel);
        m.Kind = std::clamp(s.BestKillKind, 1, 3);
        m.MaxHitPoints = (m.Level + Roll(1, 2)) * 8 + 4;
    } else {
        // Stronger towards the exit; the name table ends at level 7.
        const std::int32_t level = s.PlayerX + Roll(1, 2) + s.Tables.room(type).Difficulty - 1;
        m.Level = std::clamp(level, MinLevel, MaxLevel);
        m.Kind = Roll(1, 3);
        m.MaxHitPoints = m.Level * 6 + 4;
    }
    m.HitPoints = m.MaxHitPoints;
    m.X = 38 + RandomInt(m_rng, 60);
    m.Y = 2 + RandomInt(m_rng, 100);
    return m;
}

void Game::enterFirstVisit(std::int32_t type)
{
    GameState& s = m_state;
    Cell& cell = s.playerCell();
    const RoomInfo& info = s.Tables.room(type);

    s.CanMove = false;
    m_view.drawMapPanel();
    m_view.setVisible(Control::Map, true);
    ++s.RoomsExplored;
    cell.Visited = true;

    if (type == RoomType::Labyrinth)
        s.TimeLeft -= 31 + RandomInt(m_rng, 60);
    else if (type == RoomType::KeyRoom)
        s.HasKey = true;

    const std::int32_t count = info.MonstersMin +
                               RandomInt(m_rng, info.MonstersMax - info.MonstersMin + 1) +
                               info.MonstersPerTreasure * cell.Treasure;
    s.MonsterCount = std::max(count, 0);

    // Without the map the treasure may be gone, less likely the more guarded.
    if (!s.HasMap) {
        const float keep =
            static_cast<float>(info.TreasureKeepChance + info.KeepPerMonster * s.MonsterCount) /
            100.0f;
        if (draw() > keep)
            cell.Treasure = 0;
    }

    s.Monsters.clear();
    s.Monsters.reserve(static_cast<std::size_t>(s.MonsterCount));
    for (std::int32_t i = 1; i <= s.MonsterCount; ++i)
        s.Monsters.push_back(newMonster(type));
    s.CurrentMonster = s.MonsterCount > 0 ? 1 + RandomInt(m_rng, s.MonsterCount) : 0;

    // Every text shown here lives as long as the game: a literal or a table row.
    std::string_view text;
    std::int32_t icon = info.Icon;
    const auto treasure = static_cast<float>(cell.Treasure);
    if (type == RoomType::Prison && draw() < 0.1f + 0.1f * treasure) {
        s.TimeLeft -= 60;
        text = "You are captured and imprisoned!  It takes a while to escape the cage you are "
               "locked in, and the creatures are not too happy to see you.";
    } else if (type == RoomType::LockedDoor && s.HasKey) {
        text = "You are faced with a large door blocking your path, but the key you found is a "
               "perfect fit.";
        icon = Icon::Key;
    } else if (type == RoomType::SpikeTrap &&
               draw() < (cell.Treasure > 0 ? 0.7f + 0.1f * treasure : 0.5f)) {
        m_view.playSound(SoundName::Trap);
        s.Health = std::max(s.Health - 25, 1);
        if (s.WeaponLevel > 1)
            --s.WeaponLevel;
        if (s.ArmorLevel > 1)
            --s.ArmorLevel;
        s.Potions = s.Potions > 1 ? 1 : 0;
        text = "Suddenly, sharp spikes shoot from the walls and floor!  You run as quickly as you "
               "can, but some of your equipment was still broken.";
    } else if (type == RoomType::FireballTrap && draw() < 0.4f) {
        m_view.playSound(SoundName::Trap);
        s.Health = std::max(s.Health - 50, 1);
        s.WeaponLevel = std::max(s.WeaponLevel - RandomInt(m_rng, 3), 1);
        s.ArmorLevel = std::max(s.ArmorLevel - RandomInt(m_rng, 3), 1);
        s.Potions = 0;
        s.HasMap = false; // the map burns
        text = "All of a sudden, flames pour from the walls, burning you and your equipment!  "
               "Running as fast as you can, you manage to survive, but not without great loss.";
    } else {
        text = s.Tables.description(type, Roll(1, 3));
    }
    ShowMessage(text, icon, 0, 0);

    // A cave always has something to search.
    if (type == RoomType::Cave)
        ++cell.Treasure;

    if (type == RoomType::KeyRoom) {
        s.InEncounter = false;
        s.CanMove = true;
        if (s.HasMap)
            m_view.drawMapPanel();
        else
            m_view.setVisible(Control::Map, false);
    } else {
        StartDelay();
    }
}

} // namespace gloam
