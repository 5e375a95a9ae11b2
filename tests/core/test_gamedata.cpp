// The game data document as shipped, and the loader's handling of it and of
// defective documents.
#include "data/GameData.h"
#include "support/DocumentLines.h"
#include "support/GameDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gloam {
namespace {

// Number of the first shipped line that starts with prefix.
int lineOf(const std::string& prefix)
{
    // Indices are zero-based over the shipped document's lines; rfind with position 0 matches only
    // at the start. A missing prefix records a failure and yields -1.
    const auto lines = splitLines(ShippedDocument());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    ADD_FAILURE() << "no shipped line starts with " << prefix;
    return -1;
}

// ---------------------------------------------------------------------------
// The shipped tables

TEST(ShippedGameDataTest, NameTablesHoldEveryName)
{
    // Each name table keeps index 0 empty, so names start at 1.
    const GameTables& t = ShippedTables();
    const std::vector<std::string> weapons{"",
                                           "Knife",
                                           "Staff",
                                           "Short sword",
                                           "Longsword",
                                           "Flame sword",
                                           "Sword of the Sun",
                                           "Sword of Starfire"};
    const std::vector<std::string> armors{"",
                                          "Leather armor",
                                          "Leather armor and shield",
                                          "Chain mail",
                                          "Chain mail and shield",
                                          "Plate mail",
                                          "Enchanted Elven armor",
                                          "Full body plate"};
    const std::vector<std::string> spells{
        "",           "Spark",          "Flames",  "Fireball", "Lightning Bolt",
        "Acid Spray", "Touch of Death", "Starfire"};
    const std::vector<std::string> treasures{"",
                                             "robes",
                                             "a statuette",
                                             "a few gold",
                                             "a chalice",
                                             "a ruby necklace",
                                             "a bag of gold",
                                             "a few gems",
                                             "a gold ring",
                                             "a crown",
                                             "an ancient artifact"};
    // Each table is copied into a vector so the whole table, empty slot included, compares in one
    // expectation.
    EXPECT_EQ(std::vector<std::string>(t.WeaponNames.begin(), t.WeaponNames.end()), weapons);
    EXPECT_EQ(std::vector<std::string>(t.ArmorNames.begin(), t.ArmorNames.end()), armors);
    EXPECT_EQ(std::vector<std::string>(t.SpellNames.begin(), t.SpellNames.end()), spells);
    EXPECT_EQ(std::vector<std::string>(t.TreasureNames.begin(), t.TreasureNames.end()), treasures);

    // Laid out [level][kind-1], while the loaded table is indexed [kind][level]; level 0 is
    // expected empty, and kind 0 is not checked.
    const char* monsters[8][3] = {{"", "", ""},
                                  {"Rat", "Bat", "Spider"},
                                  {"Goblin", "Kobold", "Orc"},
                                  {"Skeleton", "Zombie", "Lizard Man"},
                                  {"Spectre", "Dark Priest", "Sentinel"},
                                  {"Demon", "Dark Warrior", "Drake"},
                                  {"Dragon", "Demon Lord", "Wizard"},
                                  {"Grand Dragon", "Lord of Darkness", "Black Sorcerer"}};
    for (std::size_t level = 0; level <= 7; ++level)
        for (std::size_t kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(t.MonsterNames[kind][level], monsters[level][kind - 1])
                << "level " << level << " kind " << kind;
}

// type is the RoomTable index; the next twelve values are document row fields 2 to 12, counting
// the name as field 0, and icon comes from the description block. Field 1 of a row is not checked
// here: for the row "*Clearing, 8, 19, 1, ..." the 8 is skipped and MaxCount is 19.
struct RoomRow {
    int type;
    const char* name;
    std::int32_t maxCount, monstersMin, monstersMax, perTreasure, monsterChance, difficulty,
        treasureMin, treasureMax, keepChance, keepPerMonster, quality, icon;
};

class ShippedRoomTest : public testing::TestWithParam<RoomRow> {};

TEST_P(ShippedRoomTest, RowHoldsItsNumbers)
{
    const RoomRow& r = GetParam();
    // RoomTable is indexed by type number, from 0 to 15.
    const RoomInfo& room = ShippedTables().RoomTable[static_cast<std::size_t>(r.type)];
    EXPECT_EQ(room.Name, r.name);
    EXPECT_EQ(room.MaxCount, r.maxCount);
    EXPECT_EQ(room.MonstersMin, r.monstersMin);
    EXPECT_EQ(room.MonstersMax, r.monstersMax);
    EXPECT_EQ(room.MonstersPerTreasure, r.perTreasure);
    EXPECT_EQ(room.MonsterChance, r.monsterChance);
    EXPECT_EQ(room.Difficulty, r.difficulty);
    EXPECT_EQ(room.TreasureMin, r.treasureMin);
    EXPECT_EQ(room.TreasureMax, r.treasureMax);
    EXPECT_EQ(room.TreasureKeepChance, r.keepChance);
    EXPECT_EQ(room.KeepPerMonster, r.keepPerMonster);
    EXPECT_EQ(room.Quality, r.quality);
    EXPECT_EQ(room.Icon, r.icon);
    // Slot 0 of Descriptions is never filled; the three texts live at slots 1 to 3.
    EXPECT_TRUE(room.Descriptions[0].empty());
    for (std::size_t d = 1; d <= 3; ++d) {
        // Loaded rows have three descriptions; the unread last row has none.
        EXPECT_EQ(room.Descriptions[d].empty(), r.type == RoomType::Unused) << "description " << d;
    }
}

// Row 15 (the Laboratory) is in the document but never read: it stays empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShippedRoomTest,
    testing::Values(RoomRow{0, "Hallway", 16, 0, 0, 0, 0, 0, 0, 2, 80, 10, 0, 48},
                    RoomRow{1, "Clearing", 19, 1, 1, 0, 70, 0, 0, 2, 80, 10, 0, 48},
                    RoomRow{2, "Keeper's Den", 1, 1, 2, 1, 100, 1, 1, 5, 100, 0, 2, 46},
                    RoomRow{3, "Labyrinth", 1, 1, 1, 0, 70, 1, 0, 2, 40, 20, 0, 48},
                    RoomRow{4, "Treasure room", 5, 1, 1, 1, 100, 1, 1, 4, 100, 0, 1, 43},
                    RoomRow{5, "Dark Temple", 3, 3, 3, 0, 100, 1, 2, 2, 100, 0, 1, 19},
                    RoomRow{6, "Prison", 2, 1, 2, 0, 100, -1, 0, 2, 100, 0, 0, 2},
                    RoomRow{7, "Spike trap", 3, 1, 1, 0, 40, 0, 0, 2, 100, 0, 0, 48},
                    RoomRow{8, "Fireball trap", 1, 1, 1, 0, 30, 0, 0, 0, 0, 0, 0, 48},
                    RoomRow{9, "Pit of Souls", 1, 1, 1, 0, 100, 0, 0, 2, 100, 0, 0, 3},
                    RoomRow{10, "Crypt", 10, 1, 2, 0, 70, 0, 0, 4, 100, 0, 0, 2},
                    RoomRow{11, "Small room", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 39},
                    RoomRow{12, "Narrow hallway", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 39},
                    RoomRow{13, "Cave", 3, 1, 3, 0, 0, 1, 0, 0, 0, 0, 0, 7},
                    RoomRow{14, "Hallway", 2, 0, 0, 0, 0, 0, 1, 2, 30, 20, 1, 48},
                    RoomRow{15, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

TEST(ShippedGameDataTest, KeyAndDoorDescriptionsAreTheGamesOwn)
{
    const auto& rooms = ShippedTables().RoomTable;
    // These texts come from the loaded table at their rows, like any other description.
    EXPECT_EQ(rooms[RoomType::KeyRoom].Descriptions[1],
              "You have found a key, recessed into the wall.");
    EXPECT_EQ(rooms[RoomType::LockedDoor].Descriptions[1],
              "Continuing down the passage, you find that your way is blocked by a large "
              "wooden door.");
}

TEST(ShippedGameDataTest, DescriptionsAreWholeSentences)
{
    // The unused row has an empty name, which ends the inner loop at once.
    for (const RoomInfo& room : ShippedTables().RoomTable)
        for (std::size_t d = 1; d <= 3 && !room.Name.empty(); ++d) {
            const std::string& text = room.Descriptions[d];
            SCOPED_TRACE(room.Name + ": " + text);
            EXPECT_NE(text.front(), ' ');
            EXPECT_EQ(text.back(), '.');
            // Two blanks after every full stop inside a description.
            for (std::size_t dot = text.find(". "); dot != std::string::npos;
                 dot = text.find(". ", dot + 1))
                EXPECT_EQ(text.substr(dot, 3), ".  ");
            // The loop above fails ". x" as well as a missing second blank; this check bars any
            // run of blanks longer than two.
            EXPECT_EQ(text.find("   "), std::string::npos);
        }
}

TEST(ShippedGameDataTest, DocumentHasItsByteForm)
{
    const std::string& doc = ShippedDocument();
    // Header lines, then the first marker.
    EXPECT_EQ(doc.rfind("Gloamreach\r\nAdventure information resources\r\n\r\n*WEAPONS 7\r\n", 0),
              0u);
    // An empty line and two NULs end it; no other NUL anywhere.
    ASSERT_GE(doc.size(), 6u);
    // The last six bytes are two CR LF pairs, then two NULs.
    EXPECT_EQ(doc.substr(doc.size() - 6), std::string("\r\n\r\n\0\0", 6));
    // find returns the first NUL, so any earlier NUL would fail here.
    EXPECT_EQ(doc.find('\0'), doc.size() - 2);
    // Plain 7-bit text with every line ended by CR LF.
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto byte = static_cast<unsigned char>(doc[i]);
        // Allowed bytes are printable ASCII, CR, LF and NUL.
        ASSERT_TRUE(byte < 0x80 && (byte >= 0x20 || byte == '\r' || byte == '\n' || byte == 0))
            << "byte " << i;
        if (byte == '\r') {
            ASSERT_TRUE(i + 1 < doc.size() && doc[i + 1] == '\n') << "lone CR at byte " << i;
        }
        if (byte == '\n') {
            ASSERT_TRUE(i > 0 && doc[i - 1] == '\r') << "lone LF at byte " << i;
        }
    }
    // Sixteen room rows and sixteen description blocks, the Laboratory last.
    const auto lines = splitLines(doc);
    const auto rooms = std::find(lines.begin(), lines.end(), "*ROOMS 16");
    const auto descriptions = std::find(lines.begin(), lines.end(), "*DESCRIPTIONS 3");
    ASSERT_NE(rooms, lines.end());
    ASSERT_NE(descriptions, lines.end());
    // Counts the lines between the two markers that start with '*': one per room row, sixteen in
    // all.
    EXPECT_EQ(std::count_if(rooms + 1, descriptions,
                            [](const std::string& l) { return l.rfind('*', 0) == 0; }),
              16);
    // The Laboratory row sits two lines above the descriptions marker.
    EXPECT_EQ(*(descriptions - 2), "*Laboratory, 0, 10, 1, 3, 0, 100, 1, 0, 4, 100, 0, 1");
    // One empty line per description block follows the marker.
    EXPECT_EQ(std::count(descriptions + 1, lines.end(), ""), 16);
    // From the marker to the end there are 2 + 16 × 5 + 1 = 83 lines, five for each block.
    EXPECT_EQ(lines.end() - descriptions, 2 + 16 * 5 + 1);
    // Prison's row carries Difficulty -1 in field 7, counting the name as field 0.
    EXPECT_EQ(lines[static_cast<std::size_t>(lineOf("*Prison"))],
              "*Prison, 0, 2, 1, 2, 0, 100, -1, 0, 2, 100, 0, 0");
}

// ---------------------------------------------------------------------------
// Documents that differ from the shipped one

struct Edit {
    const char* prefix; // the first shipped line starting with this
    const char* replacement;
};

// Each edit looks up its prefix in the shipped document, not in the lines already edited, so one
// edit cannot target another's replacement.
GameTables loadEdited(std::initializer_list<Edit> edits)
{
    auto lines = splitLines(ShippedDocument());
    for (const Edit& e : edits)
        lines[static_cast<std::size_t>(lineOf(e.prefix))] = e.replacement;
    // A fresh GameTables, so a refused load still returns defaults.
    GameTables tables;
    const auto error = LoadGameData(joinLines(lines), tables);
    // GoogleTest streams the message only when the expectation fails, so error->message() is read
    // only when error holds a value.
    EXPECT_FALSE(error) << error->message();
    return tables;
}

bool sameTables(const GameTables& a, const GameTables& b)
{
    // Compares names, counts, difficulty, treasure range, quality, icon and descriptions;
    // MonstersPerTreasure, MonsterChance, TreasureKeepChance and KeepPerMonster are left out of
    // the comparison.
    const auto sameRoom = [](const RoomInfo& x, const RoomInfo& y) {
        return x.Name == y.Name && x.MaxCount == y.MaxCount && x.MonstersMin == y.MonstersMin &&
               x.MonstersMax == y.MonstersMax && x.Difficulty == y.Difficulty &&
               x.TreasureMin == y.TreasureMin && x.TreasureMax == y.TreasureMax &&
               x.Quality == y.Quality && x.Icon == y.Icon && x.Descriptions == y.Descriptions;
    };
    return a.WeaponNames == b.WeaponNames && a.ArmorNames == b.ArmorNames &&
           a.SpellNames == b.SpellNames && a.TreasureNames == b.TreasureNames &&
           a.MonsterNames == b.MonsterNames &&
           std::equal(a.RoomTable.begin(), a.RoomTable.end(), b.RoomTable.begin(), sameRoom);
}

TEST(GameDataFormTest, MarkerCountsAndLineZeroChangeNothing)
{
    // The counts in the marker lines are not read, and line 0 is never
    // examined, not even when it looks like a marker.
    EXPECT_TRUE(sameTables(loadEdited({{"*ROOMS", "*ROOMS 99"},
                                       {"*DESCRIPTIONS", "*DESC"},
                                       {"*WEAPONS", "*WEAPONS-and-more"},
                                       {"Gloamreach", "*WEAPONS 7"}}),
                           ShippedTables()));
}

TEST(GameDataFormTest, TrimsNamesButNotRoomNamesOrDescriptions)
{
    // Worked through: "*   Knife  " gives Knife; "* Rat ,Bat,  Spider  " splits at commas into
    // three trimmed level-1 monsters of kinds 1 to 3; the Clearing name keeps both blanks; "*  46
    // " becomes Hallway's icon 46; and the first description of block 0 loses its first character,
    // here '#', keeping the rest with its blanks.
    const GameTables t =
        loadEdited({{"*Knife", "*   Knife  "},
                    {"*Rat,", "* Rat ,Bat,  Spider  "},
                    {"*Clearing", "* Clearing , 8, 19, 1, 1, 0, 70, 0, 0, 2, 80, 10, 0"},
                    {"*48", "*  46  "},
                    {"*The hallway winds", "#  Two blanks stay. "}});
    EXPECT_EQ(t.WeaponNames[1], "Knife");
    EXPECT_EQ(t.MonsterNames[1][1], "Rat");
    EXPECT_EQ(t.MonsterNames[2][1], "Bat");
    EXPECT_EQ(t.MonsterNames[3][1], "Spider");
    EXPECT_EQ(t.RoomTable[1].Name, " Clearing ");
    EXPECT_EQ(t.RoomTable[0].Icon, 46);
    // Description lines are taken by position, whatever their first character.
    EXPECT_EQ(t.RoomTable[0].Descriptions[1], "  Two blanks stay. ");
}

TEST(GameDataFormTest, NumbersTakeSignsBlanksAndTheWholeRange)
{
    // Field by field: the name, an "x" in the unchecked field 1, MaxCount 3, MonstersMin +1,
    // MonstersMax " 1 ", then MonsterChance at the int32 minimum and TreasureKeepChance at the
    // maximum. The trailing "extra" and the two empty fields beyond the thirteenth are accepted.
    const GameTables t = loadEdited(
        {{"*Spike trap", "*Spike trap,x,3,+1, 1 ,0,-2147483648,0,0,2,2147483647,0,0,extra,,"}});
    const RoomInfo& spikes = t.RoomTable[RoomType::SpikeTrap];
    EXPECT_EQ(spikes.MaxCount, 3);
    EXPECT_EQ(spikes.MonstersMin, 1);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    EXPECT_EQ(spikes.MonsterChance, -2147483647 - 1);
    EXPECT_EQ(spikes.TreasureKeepChance, 2147483647);
}

struct Defect {
    const char* name;
    // Each edit replaces the first line starting with prefix; a null
    // replacement deletes that line.  truncateAt (if not null) cuts the
    // document just before that text.
    std::vector<Edit> edits;
    // A null value leaves the edited document whole.
    const char* truncateAt;
    // The line named in the error: a shipped line's prefix, or null for the
    // end of the document (the line count).
    const char* errorLine;
    // A fragment that must appear somewhere in the error message.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints only the case name for a
// parameter.
void PrintTo(const Defect& d, std::ostream* os)
{
    *os << d.name;
}

class DefectTest : public testing::TestWithParam<Defect> {};

TEST_P(DefectTest, IsRefusedAtItsLine)
{
    const Defect& d = GetParam();
    auto lines = splitLines(ShippedDocument());
    // Computed in shipped numbering; deleting a line above it moves the expected line up by one,
    // as done below.
    int errorLine = d.errorLine ? lineOf(d.errorLine) : -1;
    for (const Edit& e : d.edits) {
        const auto at = lines.begin() + lineOf(e.prefix);
        if (e.replacement) {
            *at = e.replacement;
        } else {
            if (errorLine > at - lines.begin())
                --errorLine;
            lines.erase(at);
        }
    }
    std::string document = joinLines(lines);
    if (d.truncateAt)
        document.resize(document.find(d.truncateAt));
    // Without a named line, the error is expected one past the last line, at the index equal to
    // the line count.
    if (!d.errorLine)
        errorLine = static_cast<int>(splitLines(document).size());

    GameTables tables;
    // Sentinels: a refused document must leave the tables passed in as they were.
    tables.WeaponNames[1] = "untouched";
    tables.RoomTable[4].MaxCount = 77;
    const auto error = LoadGameData(document, tables);
    // ASSERT stops the test here when the document is accepted, so error is dereferenced below
    // only when it holds a value.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, errorLine) << error->message();
    EXPECT_NE(error->message().find(d.expected), std::string::npos) << error->message();
    // Messages number lines from 1, while error->line counts from 0.
    EXPECT_EQ(error->message().rfind(
                  "Game data, line " + std::to_string(errorLine + 1) + ": expected ", 0),
              0u);
    // Nothing is half-loaded.
    EXPECT_EQ(tables.WeaponNames[1], "untouched");
    // Stays at its default even though the Staff line precedes each defect.
    EXPECT_EQ(tables.WeaponNames[2], "");
    EXPECT_EQ(tables.RoomTable[4].MaxCount, 77);
}

// Marks a case whose error is expected at the end of the document.
constexpr const char* NoEnd = nullptr;

// A missing or shortened marker and every cut document are reported at the end of the document. A
// bad row, number or icon is reported at its own line, and the two whole-table checks at the
// *ROOMS marker. Counts in messages start at 1: the cut before *Crypt names room row 11 of 15,
// since Crypt is type 10, and there are 15 rows because the Laboratory row is not read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefectTest,
    testing::Values(
        Defect{"MissingSpellsMarker", {{"*SPELLS", nullptr}}, nullptr, NoEnd, "*SPEL"},
        Defect{"MarkerCutShort", {{"*TREASURE", "*TRE"}}, nullptr, NoEnd, "*TREA"},
        Defect{"EndsBeforeRooms", {}, "*ROOMS", NoEnd, "*ROOM"},
        Defect{"EndsAmidWeapons", {}, "*Longsword", NoEnd, "weapon name 4 of 7"},
        Defect{"EndsAmidRooms", {}, "*Crypt", NoEnd, "room row 11 of 15"},
        Defect{"EndsAmidABlock",
               {},
               "Cold fingers brush",
               NoEnd,
               "the icon number of description block 11"},
        Defect{"EndsInsideTheLastBlock",
               {},
               "*The walls of this hallway are uneven",
               NoEnd,
               "description 2 of description block 15"},
        Defect{"RowWithTwelveFields",
               {{"*Crypt", "*Crypt, 0, 10, 1, 2, 0, 70, 0, 0, 4, 100, 0"}},
               nullptr,
               "*Crypt",
               "a room row with 13 comma-separated fields"},
        Defect{"RowWithoutCommas",
               {{"*Hallway, 5", "*Hallway"}},
               nullptr,
               "*Hallway, 5",
               "13 comma-separated fields"},
        Defect{"NumberTooLarge",
               {{"*Cave", "*Cave, 0, 2147483648, 1, 3, 0, 0, 1, 0, 0, 0, 0, 0"}},
               nullptr,
               "*Cave",
               "MaxCount in field 2"},
        Defect{"NumberTooSmall",
               {{"*Cave", "*Cave, 0, 3, 1, 3, 0, 0, 1, 0, 0, -2147483649, 0, 0"}},
               nullptr,
               "*Cave",
               "TreasureKeepChance"},
        Defect{"NumberNotNumeric",
               {{"*Prison", "*Prison, 0, 2, 1, 2, 0, 100, minus one, 0, 2, 100, 0, 0"}},
               nullptr,
               "*Prison",
               "Difficulty in field 7"},
        Defect{"NumberEmpty",
               {{"*Prison", "*Prison, 0, 2, 1, 2, 0, 100, -1, 0, 2, 100, 0,  "}},
               nullptr,
               "*Prison",
               "Quality in field 12"},
        Defect{"NumberWithInnerBlank",
               {{"*Prison", "*Prison, 0, 2, 1, 2, 0, 1 00, -1, 0, 2, 100, 0, 0"}},
               nullptr,
               "*Prison",
               "MonsterChance"},
        Defect{"NumberHex",
               {{"*Prison", "*Prison, 0x2, 0x2, 1, 2, 0, 100, -1, 0, 2, 100, 0, 0"}},
               nullptr,
               "*Prison",
               "MaxCount"},
        Defect{"IconNotNumeric", {{"*19", "*nineteen"}}, nullptr, "*19", "icon number"},
        Defect{"IconOffTheSheet", {{"*19", "*49"}}, nullptr, "*19", "icon number from 0 to 48"},
        Defect{"MonstersMinAboveMax",
               {{"*Cave", "*Cave, 0, 3, 4, 3, 0, 0, 1, 0, 0, 0, 0, 0"}},
               nullptr,
               "*Cave",
               "MonstersMin <= MonstersMax"},
        Defect{"DifficultyTooHigh",
               {{"*Cave", "*Cave, 0, 3, 1, 3, 0, 0, 2, 0, 0, 0, 0, 0"}},
               nullptr,
               "*Cave",
               "Difficulty from -100 to 1"},
        Defect{"NegativeTreasure",
               {{"*Cave", "*Cave, 0, 3, 1, 3, 0, 0, 1, -1, 0, 0, 0, 0"}},
               nullptr,
               "*Cave",
               "TreasureMin of 0 or more"},
        // Free random rooms: Prison 2 + Spike trap 2 + Fireball trap 1 + Pit
        // of Souls 1 = 6, and one Dark Temple can spend the whole budget, so
        // the eighth draw could find nothing.
        Defect{"TooFewFreeRandomRooms",
               {{"*Crypt", "*Crypt, 0, 0, 1, 2, 0, 70, 0, 0, 4, 100, 0, 0"},
                {"*Cave", "*Cave, 0, 0, 1, 3, 0, 0, 1, 0, 0, 0, 0, 0"},
                {"*Spike trap", "*Spike trap, 0, 2, 1, 1, 0, 40, 0, 0, 2, 100, 0, 0"}},
               nullptr,
               "*ROOMS",
               "8 random rooms"},
        Defect{"NoRoomForTheLastTreasure",
               {{"*Hallway, 5", "*Hallway, 5, 16, 0, 0, 0, 0, 0, 0, 0, 80, 10, 0"},
                {"*Clearing", "*Clearing, 8, 19, 1, 1, 0, 70, 0, 0, 0, 80, 10, 0"},
                {"*Labyrinth", "*Labyrinth, 0, 1, 1, 1, 0, 70, 1, 0, 1, 40, 20, 0"},
                {"*Keeper's Den", "*Keeper's Den, 1, 1, 1, 2, 1, 100, 1, 1, 1, 100, 0, 2"},
                {"*Treasure room", "*Treasure room, 0, 5, 1, 1, 1, 100, 1, 1, 1, 100, 0, 1"}},
               nullptr,
               "*ROOMS",
               "room for 2 more treasure"}));

TEST(GameDataFormTest, EmptyDocumentIsRefused)
{
    GameTables tables;
    const auto error = LoadGameData("", tables);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 0);
    EXPECT_EQ(error->message(),
              "Game data, line 1: expected a game data document, found an empty one");
}

// The first load differs from TooFewFreeRandomRooms only in keeping Spike trap's shipped MaxCount
// of 3: Prison 2 + Spike trap 3 + Fireball trap 1 + Pit of Souls 1 = 7 free rooms.
TEST(GameDataFormTest, TablesAtTheGeneratorsLimitsLoad)
{
    // Seven free random rooms and one that costs treasure are just enough for
    // eight draws; the Labyrinth alone can take the last two treasures.
    loadEdited({{"*Crypt", "*Crypt, 0, 0, 1, 2, 0, 70, 0, 0, 4, 100, 0, 0"},
                {"*Cave", "*Cave, 0, 0, 1, 3, 0, 0, 1, 0, 0, 0, 0, 0"}});
    // These are the same edits as NoRoomForTheLastTreasure except for the Labyrinth, which keeps
    // its shipped TreasureMax of 2 and so can hold the last two treasures.
    loadEdited({{"*Hallway, 5", "*Hallway, 5, 16, 0, 0, 0, 0, 0, 0, 0, 80, 10, 0"},
                {"*Clearing", "*Clearing, 8, 19, 1, 1, 0, 70, 0, 0, 0, 80, 10, 0"},
                {"*Keeper's Den", "*Keeper's Den, 1, 1, 1, 2, 1, 100, 1, 1, 1, 100, 0, 2"},
                {"*Treasure room", "*Treasure room, 0, 5, 1, 1, 1, 100, 1, 1, 1, 100, 0, 1"}});
}

} // namespace
} // namespace gloam
