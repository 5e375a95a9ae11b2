// The whole state of one run of the game: the player, the clock, the flow
// flags, the current room and its monsters, the message panel, the tables read
// from the game data and the 5 x 5 dungeon.  Plain data, read and written in
// place by the game's rules; the window only reads it to draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gloam {

// One dungeon square.
struct Cell {
    std::int32_t Room = 0; // index into RoomTable, 0..15
    bool Visited = false;
    bool EastOpen = false; // passage to the east neighbour; in column 5 the exit
    std::int32_t Treasure = 0;
    std::int32_t Loot = 0;
};

// Levels of monsters, weapons, armors and spells: the name tables and the
// icon sheet hold seven of each.
inline constexpr std::int32_t MinLevel = 1;
inline constexpr std::int32_t MaxLevel = 7;

// One monster of the current room.  X and Y are the icon's offset inside the
// 120 x 120 room view.
struct Monster {
    std::int32_t Level = 0; // MinLevel..MaxLevel
    std::int32_t Kind = 0;  // 1..3
    std::int32_t HitPoints = 0;
    std::int32_t MaxHitPoints = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The box of the room view a monster's icon stands in: X is Left plus 0 to
// Width - 1, Y is Top plus 0 to Height - 1, one draw each.
namespace MonsterBox {
inline constexpr std::int32_t Left = 38;
inline constexpr std::int32_t Width = 60;
inline constexpr std::int32_t Top = 2;
inline constexpr std::int32_t Height = 100;
} // namespace MonsterBox

// One room type of the game data.
struct RoomInfo {
    std::string Name;
    std::int32_t MaxCount = 0;
    std::int32_t MonstersMin = 0;
    std::int32_t MonstersMax = 0;
    std::int32_t MonstersPerTreasure = 0;
    std::int32_t MonsterChance = 0; // loaded, never used by the rules
    std::int32_t Difficulty = 0;
    std::int32_t TreasureMin = 0;
    std::int32_t TreasureMax = 0;
    std::int32_t TreasureKeepChance = 0;
    std::int32_t KeepPerMonster = 0;
    std::int32_t Quality = 0;
    std::array<std::string, 4> Descriptions{}; // 1..3 used, [0] stays empty
    std::int32_t Icon = 0;
};

// Room types that carry behaviour of their own.
namespace RoomType {
inline constexpr int Hallway = 0;
inline constexpr int Clearing = 1;
inline constexpr int KeepersDen = 2;
inline constexpr int Labyrinth = 3;
inline constexpr int TreasureRoom = 4;
inline constexpr int DarkTemple = 5;
inline constexpr int Prison = 6;
inline constexpr int SpikeTrap = 7;
inline constexpr int FireballTrap = 8;
inline constexpr int PitOfSouls = 9;
inline constexpr int KeyRoom = 11;
inline constexpr int LockedDoor = 12;
inline constexpr int Cave = 13;
inline constexpr int TreasureHallway = 14;
inline constexpr int Unused = 15;
} // namespace RoomType

// The name tables and the room table, filled once at start-up by
// LoadGameData and constant afterwards.  Index 0 of the 1-based tables stays
// empty so that the game's 1-based numbers index them directly.
struct GameTables {
    std::array<std::string, 8> WeaponNames{};
    std::array<std::string, 8> ArmorNames{};
    std::array<std::string, 8> SpellNames{};
    std::array<std::string, 11> TreasureNames{};
    // MonsterNames[kind][level], kind 1..3, level 1..7.
    std::array<std::array<std::string, 8>, 4> MonsterNames{};
    std::array<RoomInfo, 16> RoomTable{}; // 0-based; row 15 stays empty

    // Guarded lookups: a number outside a table gives an empty name or an
    // empty row, so no rule can read past a table whatever state it meets.
    const std::string& weaponName(int level) const { return nameAt(WeaponNames, level); }
    const std::string& armorName(int level) const { return nameAt(ArmorNames, level); }
    const std::string& spellName(int level) const { return nameAt(SpellNames, level); }
    const std::string& treasureName(int index) const { return nameAt(TreasureNames, index); }
    const std::string& monsterName(int kind, int level) const
    {
        if (kind < 1 || kind >= static_cast<int>(MonsterNames.size()))
            return emptyText();
        return nameAt(MonsterNames[static_cast<std::size_t>(kind)], level);
    }
    const RoomInfo& room(int type) const
    {
        static const RoomInfo none{};
        if (type < 0 || type >= static_cast<int>(RoomTable.size()))
            return none;
        return RoomTable[static_cast<std::size_t>(type)];
    }
    // Description 1..3 of a room type; anything else is empty.
    const std::string& description(int type, int index) const
    {
        if (index < 1 || index > 3)
            return emptyText();
        return room(type).Descriptions[static_cast<std::size_t>(index)];
    }

private:
    static const std::string& emptyText()
    {
        static const std::string empty;
        return empty;
    }
    template <std::size_t N>
    static const std::string& nameAt(const std::array<std::string, N>& names, int index)
    {
        if (index < 1 || index >= static_cast<int>(N))
            return emptyText();
        return names[static_cast<std::size_t>(index)];
    }
};

// Where the painting code draws, in window pixels.  Recorded once at start-up
// from the window's layout; the values are those of the window as designed.
struct ScreenAnchors {
    std::int32_t HealthBarX = 158, HealthBarY = 94;
    std::int32_t RoomViewX = 8, RoomViewY = 16;
    std::int32_t WeaponIconX = 136, WeaponIconY = 32;
    std::int32_t ArmorIconX = 136, ArmorIconY = 52;
    std::int32_t KeyIconX = 311, KeyIconY = 92;
    std::int32_t MessageX = 98, MessageY = 162;
    std::int32_t MessageWidth = 230, MessageHeight = 92;
    std::int32_t RoomLabelX = 136, RoomLabelY = 8;
    std::int32_t WeaponLabelX = 160, WeaponLabelY = 33;
    std::int32_t ArmorLabelX = 160, ArmorLabelY = 53;
    std::int32_t SpellLabelX = 160, SpellLabelY = 73;
    std::int32_t PotionLabelX = 288, PotionLabelY = 93;
    // Top-left corner of the map panel, whose 80 x 80 square is the compass.
    std::int32_t MapLeft = 8, MapTop = 168;

    // The rectangle the message text is wrapped into (left, top, right, bottom).
    struct Rect {
        std::int32_t Left, Top, Right, Bottom;
    };
    Rect messageRect() const
    {
        return {MessageX + 24, MessageY, MessageX + MessageWidth - 4, MessageY + MessageHeight};
    }
};

inline constexpr int GridSize = 5;

struct GameState {
    // Player and equipment.
    std::int32_t PlayerX = 0; // column 1..5, west to east
    std::int32_t PlayerY = 0; // row 1..5, north to south
    std::int32_t Health = 0;
    std::int32_t ManaCrystals = 0;
    std::int32_t WeaponLevel = 0;
    std::int32_t ArmorLevel = 0;
    std::int32_t SpellLevel = 0;
    bool HasKey = false;
    bool HasMap = false;
    std::int32_t Potions = 0;

    // Clock and score.
    std::int32_t TimeLeft = 0;
    std::int32_t Score = 0;
    std::int32_t RoomsExplored = 0;
    std::int32_t TreasureFound = 0;
    std::int32_t BestKillLevel = 0;
    std::int32_t BestKillKind = 0;

    // Flow flags.
    bool CanMove = false;
    bool AskingInstructions = false;
    bool InEncounter = false;
    // The adventure is halted: timers frozen, input ignored, the room view
    // and the message covered.
    bool Paused = false;

    // The current room, its monsters and the last combat action.
    std::int32_t RoomPicture = 0; // 1..8, 0 before the first room of the run
    std::string RoomName;
    std::int32_t MonsterCount = 0;
    std::vector<Monster> Monsters; // Monsters[i - 1] is monster i
    std::int32_t CurrentMonster = 0;
    std::string DamageText;
    std::string ActionText;

    // The message panel.
    std::string MessageText;
    std::array<std::int32_t, 3> MessageIcons{};

    GameTables Tables;
    ScreenAnchors Anchors;

    // Dungeon[row][column], both 1..5; index 0 is unused.
    std::array<std::array<Cell, GridSize + 1>, GridSize + 1> Dungeon{};

    Cell& cell(int row, int column) { return Dungeon[row][column]; }
    const Cell& cell(int row, int column) const { return Dungeon[row][column]; }
    // Whether the player stands on a cell of the grid (not before the first
    // adventure, never off the grid during one).
    bool playerOnGrid() const
    {
        return PlayerX >= 1 && PlayerX <= GridSize && PlayerY >= 1 && PlayerY <= GridSize;
    }
    Cell& playerCell() { return Dungeon[PlayerY][PlayerX]; }
    const Cell& playerCell() const { return Dungeon[PlayerY][PlayerX]; }

    // Monster i, 1-based as the rules count them.
    Monster& monster(int i) { return Monsters[static_cast<std::size_t>(i - 1)]; }
    const Monster& monster(int i) const { return Monsters[static_cast<std::size_t>(i - 1)]; }
    bool hasCurrentMonster() const
    {
        return MonsterCount >= 1 && CurrentMonster >= 1 && CurrentMonster <= MonsterCount &&
               static_cast<std::size_t>(MonsterCount) == Monsters.size();
    }
};

// Icon numbers of the 7 x 7 icon sheet.
namespace Icon {
inline constexpr int Amulet = 36;
inline constexpr int Potion = 37;
inline constexpr int Key = 39;
inline constexpr int ManaCrystal = 40;
inline constexpr int Food = 41;
inline constexpr int Boots = 42;
inline constexpr int SackOfGold = 43;
inline constexpr int Chest = 44;
inline constexpr int GreenFace = 45;
inline constexpr int Scroll = 46;
inline constexpr int Ring = 47;
inline constexpr int Player = 48;
inline constexpr int RedDemon = 12;

constexpr int monster(int level, int kind)
{
    return level + 7 * kind - 8;
}
constexpr int weapon(int level)
{
    return level + 20;
}
constexpr int armor(int level)
{
    return level + 27;
}
} // namespace Icon

} // namespace gloam
