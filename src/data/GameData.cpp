#include "data/GameData.h"

#include "data/DungeonGenerator.h"
#include "util/TextUtilities.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace gloam {

std::string LoadError::message() const
{
    // Shown to a person, who counts lines from 1 as an editor does.
    return "Game data, line " + std::to_string(line + 1) + ": expected " + expected;
}

namespace {

// The length in bytes of the text's first character: the document reaches
// the loader as UTF-8, so a letter such as "é" is two bytes.  Only whole
// sequences of continuation bytes count; broken text loses one byte.
std::size_t firstCharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    while (length < wanted && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Thrown inside the loader only; LoadGameData turns it into its result.
struct Refusal {
    LoadError error;
};

[[noreturn]] void refuse(std::size_t line, std::string expected)
{
    throw Refusal{
        LoadError{static_cast<int>(std::min<std::size_t>(line, INT32_MAX)), std::move(expected)}};
}

// A whole number with optional blanks around it and an optional sign, within
// the range of a 32-bit signed integer.
template <typename Describe>
std::int32_t parseNumber(std::string_view text, std::size_t line, const Describe& what)
{
    const std::string trimmed = TrimBlanks(text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    const auto fail = [&]() {
        refuse(line, what() + " as a whole number from -2147483648 to 2147483647, found \"" +
                         trimmed.substr(0, 40) + "\"");
    };
    if (digits.empty())
        fail();
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            fail();
        value = value * 10 + (c - '0');
        if (value > std::int64_t{INT32_MAX} + 1)
            fail();
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        fail();
    return static_cast<std::int32_t>(value);
}

// The document's lines, split at every CR LF, and the one cursor that walks
// forward through them.  The cursor never goes past the last line: running
// out while something is still expected refuses the document.
class LineCursor {
public:
    explicit LineCursor(std::string_view document)
    {
        std::size_t start = 0;
        for (std::size_t end = document.find("\r\n"); end != std::string_view::npos;
             end = document.find("\r\n", start)) {
            m_lines.push_back(document.substr(start, end - start));
            start = end + 2;
        }
        m_lines.push_back(document.substr(start));
    }

    std::size_t line() const { return m_cursor; }

    // Moves to the next line; refuses the document when there is none.
    // expected() tells what was still wanted; it runs only on a refusal.
    template <typename Describe> std::string_view advance(const Describe& expected)
    {
        if (m_cursor + 1 >= m_lines.size())
            refuse(m_lines.size(), expected() + ", found the end of the document");
        return m_lines[++m_cursor];
    }

    // Moves to the next line whose first five characters are the marker.
    void findSection(std::string_view marker, std::string_view section)
    {
        const auto expected = [&] {
            return "a line starting with " + std::string(marker) + " (the " + std::string(section) +
                   " section)";
        };
        while (advance(expected).substr(0, 5) != marker) {
        }
    }

    // Moves to the next item line (one starting with "*") and returns it
    // without its "*".
    template <typename Describe> std::string_view nextItem(const Describe& expected)
    {
        const auto item = [&] { return expected() + " (a line starting with *)"; };
        for (;;) {
            const std::string_view text = advance(item);
            if (!text.empty() && text.front() == '*')
                return text.substr(1);
        }
    }

private:
    std::vector<std::string_view> m_lines;
    std::size_t m_cursor = 0;
};

void readNames(LineCursor& lines, std::string_view marker, std::string_view section,
               std::string_view item, std::string* names, int count)
{
    lines.findSection(marker, section);
    for (int i = 1; i <= count; ++i)
        names[i] = TrimBlanks(lines.nextItem([&] {
            return std::string(item) + " " + std::to_string(i) + " of " + std::to_string(count);
        }));
}

// The columns of a room row after the name and the unused column 1.
constexpr std::int32_t RoomInfo::*RoomColumns[] = {&RoomInfo::MaxCount,
                                                   &RoomInfo::MonstersMin,
                                                   &RoomInfo::MonstersMax,
                                                   &RoomInfo::MonstersPerTreasure,
                                                   &RoomInfo::MonsterChance,
                                                   &RoomInfo::Difficulty,
                                                   &RoomInfo::TreasureMin,
                                                   &RoomInfo::TreasureMax,
                                                   &RoomInfo::TreasureKeepChance,
                                                   &RoomInfo::KeepPerMonster,
                                                   &RoomInfo::Quality};
constexpr const char* RoomColumnNames[] = {
    "MaxCount",           "MonstersMin",    "MonstersMax", "MonstersPerTreasure",
    "MonsterChance",      "Difficulty",     "TreasureMin", "TreasureMax",
    "TreasureKeepChance", "KeepPerMonster", "Quality"};
constexpr int RoomFields = 13;
constexpr int RoomsRead = 15;

RoomInfo parseRoomRow(std::string_view row, std::size_t line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t comma = row.find(','); comma != std::string_view::npos;
         comma = row.find(',', start)) {
        fields.push_back(row.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(row.substr(start));
    if (fields.size() < RoomFields)
        refuse(line,
               "a room row with 13 comma-separated fields, found " + std::to_string(fields.size()));
    RoomInfo room;
    room.Name = std::string(fields[0]);
    for (std::size_t i = 0; i < std::size(RoomColumns); ++i)
        room.*RoomColumns[i] = parseNumber(fields[i + 2], line, [&] {
            return std::string(RoomColumnNames[i]) + " in field " + std::to_string(i + 2) +
                   " of the room row";
        });
    return room;
}

// Values the rules can live with.  A monster's level is its column (at most
// 5) plus a die of 1..2 plus the difficulty, less 1, and must stay at most 7;
// monster counts must be small and never negative; treasure counts never go
// below 0; icons index the 7 x 7 icon sheet.
void checkRoomValues(const RoomInfo& room, std::size_t line)
{
    constexpr std::int32_t MostMonsters = 100;
    if (room.MonstersMin < 0 || room.MonstersMin > room.MonstersMax ||
        room.MonstersMax > MostMonsters)
        refuse(line, "0 <= MonstersMin <= MonstersMax <= 100");
    if (room.MonstersPerTreasure < 0 || room.MonstersPerTreasure > MostMonsters)
        refuse(line, "MonstersPerTreasure from 0 to 100");
    if (room.Difficulty < -100 || room.Difficulty > 1)
        refuse(line, "Difficulty from -100 to 1, so that monster levels stay within 1..7");
    if (room.TreasureMin < 0)
        refuse(line, "TreasureMin of 0 or more");
}

GameTables readDocument(std::string_view document)
{
    if (document.empty())
        refuse(0, "a game data document, found an empty one");
    LineCursor lines(document);
    GameTables tables;

    readNames(lines, "*WEAP", "weapons", "weapon name", tables.WeaponNames.data(), 7);
    readNames(lines, "*ARMO", "armor", "armor name", tables.ArmorNames.data(), 7);
    readNames(lines, "*SPEL", "spells", "spell name", tables.SpellNames.data(), 7);

    lines.findSection("*MONS", "monsters");
    for (int level = 1; level <= 7; ++level) {
        const std::string_view row = lines.nextItem(
            [&] { return "the monsters of level " + std::to_string(level) + " of 7"; });
        for (int kind = 1; kind <= 3; ++kind)
            tables.MonsterNames[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)] =
                TrimBlanks(GetField(row, ",", kind));
    }

    readNames(lines, "*TREA", "treasure", "treasure name", tables.TreasureNames.data(), 10);

    lines.findSection("*ROOM", "rooms");
    const std::size_t roomsMarker = lines.line();
    for (int i = 0; i < RoomsRead; ++i) {
        const std::string_view row = lines.nextItem([&] {
            return "room row " + std::to_string(i + 1) + " of " + std::to_string(RoomsRead);
        });
        RoomInfo room = parseRoomRow(row, lines.line());
        checkRoomValues(room, lines.line());
        tables.RoomTable[static_cast<std::size_t>(i)] = std::move(room);
    }
    if (auto fault = GenerationFault(tables.RoomTable))
        refuse(roomsMarker, std::move(*fault));

    lines.findSection("*DESC", "descriptions");
    for (int i = 0; i < RoomsRead; ++i) {
        const auto block = [&] {
            return "description block " + std::to_string(i + 1) + " of " +
                   std::to_string(RoomsRead);
        };
        RoomInfo& room = tables.RoomTable[static_cast<std::size_t>(i)];
        const auto iconExpected = [&] { return "the icon number of " + block(); };
        const std::string_view iconText = lines.nextItem(iconExpected);
        room.Icon = parseNumber(iconText, lines.line(), iconExpected);
        if (room.Icon < 0 || room.Icon > 48)
            refuse(lines.line(), "an icon number from 0 to 48 for " + block());
        for (std::size_t d = 1; d <= 3; ++d) {
            const std::string_view text = lines.advance(
                [&] { return "description " + std::to_string(d) + " of " + block(); });
            room.Descriptions[d] = std::string(text.substr(firstCharacterLength(text)));
        }
    }
    return tables;
}

} // namespace

std::optional<LoadError> LoadGameData(std::string_view document, GameTables& tables)
{
    try {
        tables = readDocument(document);
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
    return std::nullopt;
}

} // namespace gloam
