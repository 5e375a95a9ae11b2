/*
 * Runs the player's arrival in a cell. ArriveInRoom sets the view and name, and RevisitRoom or
 * ExploreRoom rebuilds Monsters, MonsterCount and CurrentMonster together, then reports the
 * message and whether an encounter follows. ExploreRoom works in a fixed order: it counts the
 * monsters, may clear the treasure using that count, builds the monsters, picks the current one,
 * and only then runs roomEvent. That event therefore reads the treasure left after the keep check.
 */
#include "dungeon/RoomEntry.h"

#include "util/Saturating.h"

#include <algorithm>

namespace gloam {

namespace {

constexpr std::int32_t PrisonSeconds = 60;

// The strongest monster killed so far, risen from the dead; its level and
// kind are held to the name tables.
Monster risenBestKill(const GameState& s)
{
    Monster m;
    m.Level = std::clamp(s.BestKillLevel, MinLevel, MaxLevel);
    m.Kind = std::clamp(s.BestKillKind, 1, 3);
    return m;
}

void placeInRoomView(Monster& m, RandomSource& rng)
{
    // MaxHitPoints must already be set, because the monster starts at full health.
    m.HitPoints = m.MaxHitPoints;
    m.X = MonsterBox::Left + RandomInt(rng, MonsterBox::Width);
    m.Y = MonsterBox::Top + RandomInt(rng, MonsterBox::Height);
}

bool pitRaisesTheDead(const GameState& s, std::int32_t type)
{
    // With no kill recorded (BestKillLevel 0), the Pit makes ordinary monsters.
    return type == RoomType::PitOfSouls && s.BestKillLevel > 0;
}

Monster newMonster(const GameState& s, RandomSource& rng, std::int32_t type)
{
    Monster m;
    if (pitRaisesTheDead(s, type)) {
        // A copy of the best kill, tougher than an ordinary monster.
        m = risenBestKill(s);
        // For example, a level 4 best kill with a roll of 2 gets (4 + 2) * 8 + 4 = 52 hit points.
        m.MaxHitPoints = (m.Level + Roll(rng, 1, 2)) * 8 + 4;
    } else {
        // Stronger towards the exit; the name table ends at the highest level.
        const std::int64_t level =
            std::int64_t{s.PlayerX} + Roll(rng, 1, 2) + s.Tables.room(type).Difficulty - 1;
        m.Level = static_cast<std::int32_t>(std::clamp<std::int64_t>(level, MinLevel, MaxLevel));
        m.Kind = Roll(rng, 1, 3);
        m.MaxHitPoints = m.Level * 6 + 4;
    }
    placeInRoomView(m, rng);
    return m;
}

// The room's event: the first rule that applies gives the message.  Every
// text here lives as long as the game: a literal or a table row.
Outcome roomEvent(GameState& s, RandomSource& rng, std::int32_t type)
{
    const Cell& cell = s.playerCell();
    const std::int32_t icon = s.Tables.room(type).Icon;
    const auto treasure = static_cast<float>(cell.Treasure);
    // The && short-circuits, so a draw is taken only in a prison. With 2 treasure the chance is
    // 0.1 + 0.2 = 0.3.
    if (type == RoomType::Prison && rng.draw() < 0.1f + 0.1f * treasure) {
        s.TimeLeft = AddClamped(s.TimeLeft, -PrisonSeconds);
        return {std::nullopt,
                {"You are captured and imprisoned!  It takes a while to escape the cage you are "
                 "locked in, and the creatures are not too happy to see you.",
                 {icon, 0, 0}}};
    }
    // No draw is taken here, so the door only describes itself once the key is held.
    if (type == RoomType::LockedDoor && s.HasKey) {
        return {std::nullopt,
                {"You are faced with a large door blocking your path, but the key you found is a "
                 "perfect fit.",
                 {Icon::Key, 0, 0}}};
    }
    if (type == RoomType::SpikeTrap &&
        rng.draw() < (cell.Treasure > 0 ? 0.7f + 0.1f * treasure : 0.5f)) {
        // Health is held at 1 at least, so a trap never kills.
        s.Health = std::max(AddClamped(s.Health, -25), 1);
        if (s.WeaponLevel > 1)
            --s.WeaponLevel;
        if (s.ArmorLevel > 1)
            --s.ArmorLevel;
        // More than one potion leaves exactly one; one or none leaves zero.
        s.Potions = s.Potions > 1 ? 1 : 0;
        return {SoundName::Trap,
                {"Suddenly, sharp spikes shoot from the walls and floor!  You run as quickly as "
                 "you can, but some of your equipment was still broken.",
                 {icon, 0, 0}}};
    }
    if (type == RoomType::FireballTrap && rng.draw() < 0.4f) {
        s.Health = std::max(AddClamped(s.Health, -50), 1);
        // Weapon and armor each lose a separately drawn amount, and neither drops below 1.
        s.WeaponLevel = std::max(AddClamped(s.WeaponLevel, -RandomInt(rng, 3)), 1);
        s.ArmorLevel = std::max(AddClamped(s.ArmorLevel, -RandomInt(rng, 3)), 1);
        s.Potions = 0;
        s.HasMap = false; // the map burns
        return {SoundName::Trap,
                {"All of a sudden, flames pour from the walls, burning you and your equipment!  "
                 "Running as fast as you can, you manage to survive, but not without great loss.",
                 {icon, 0, 0}}};
    }
    // With no event, one of the room's three descriptions is shown.
    return {std::nullopt, {s.Tables.description(type, Roll(rng, 1, 3)), {icon, 0, 0}}};
}

} // namespace

void ArriveInRoom(GameState& state)
{
    // For example, (3, 2) gives (3 + 10) % 8 + 1 = 6; on-grid coordinates are positive, so the
    // view is always 1 to 8.
    state.RoomPicture = ((state.PlayerX + 5 * state.PlayerY) % 8) + 1;
    state.RoomName = state.Tables.room(state.playerCell().Room).Name;
}

RoomEntry RevisitRoom(GameState& s, RandomSource& rng)
{
    const std::int32_t type = s.playerCell().Room;
    const std::int32_t icon = s.Tables.room(type).Icon;
    if (pitRaisesTheDead(s, type)) {
        Monster risen = risenBestKill(s);
        // Unlike a first visit to the Pit, no roll is added to the level here.
        risen.MaxHitPoints = risen.Level * 8 + 4;
        placeInRoomView(risen, rng);
        // The list holds MonsterCount entries, and CurrentMonster is a 1-based index into it, with
        // 0 meaning none.
        s.Monsters.assign(1, risen);
        s.MonsterCount = 1;
        s.CurrentMonster = 1;
        return {{std::nullopt, {"The foul creature has raised from the dead!", {icon, 0, 0}}},
                true};
    }
    s.Monsters.clear();
    s.MonsterCount = 0;
    s.CurrentMonster = 0;
    return {{std::nullopt, {"The area is empty.", {icon, 0, 0}}}, false};
}

RoomEntry ExploreRoom(GameState& s, RandomSource& rng)
{
    Cell& cell = s.playerCell();
    const std::int32_t type = cell.Room;
    const RoomInfo& info = s.Tables.room(type);

    s.RoomsExplored = AddClamped(s.RoomsExplored, 1);
    cell.Visited = true;

    if (type == RoomType::Labyrinth)
        s.TimeLeft = AddClamped(s.TimeLeft, -(31 + std::int64_t{RandomInt(rng, 60)}));
    else if (type == RoomType::KeyRoom)
        s.HasKey = true;

    // For example, MonstersMin 1, a draw of 1, MonstersPerTreasure 1 and 2 treasure give 1 + 1 + 2
    // = 4 monsters.
    const std::int64_t count =
        std::int64_t{info.MonstersMin} +
        RandomInt(
            rng, static_cast<std::int32_t>(std::int64_t{info.MonstersMax} - info.MonstersMin + 1)) +
        std::int64_t{info.MonstersPerTreasure} * cell.Treasure;
    // Negative table values can make the sum negative, so it is held at 0 and within int32.
    s.MonsterCount = ClampToInt32(std::max<std::int64_t>(count, 0));

    // Without the map the treasure may be gone, less likely the more guarded.
    if (!s.HasMap) {
        // This uses the MonsterCount just set. For example, keep chance 40 plus 10 per monster
        // with 3 monsters keeps the treasure on draws up to 0.7.
        const float keep = static_cast<float>(std::int64_t{info.TreasureKeepChance} +
                                              std::int64_t{info.KeepPerMonster} * s.MonsterCount) /
                           100.0f;
        if (rng.draw() > keep)
            cell.Treasure = 0;
    }

    s.Monsters.clear();
    s.Monsters.reserve(static_cast<std::size_t>(s.MonsterCount));
    for (std::int32_t i = 1; i <= s.MonsterCount; ++i)
        s.Monsters.push_back(newMonster(s, rng, type));
    s.CurrentMonster = s.MonsterCount > 0 ? 1 + RandomInt(rng, s.MonsterCount) : 0;

    // Only the key room skips the encounter.
    RoomEntry entry{roomEvent(s, rng, type), type != RoomType::KeyRoom};

    // A cave always has something to search.
    if (type == RoomType::Cave)
        cell.Treasure = AddClamped(cell.Treasure, 1);
    return entry;
}

} // namespace gloam
