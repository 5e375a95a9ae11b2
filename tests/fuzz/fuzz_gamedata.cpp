// Feeds arbitrary bytes to the game data loader.  Every input must either
// load into tables the rules can live with, or be refused with a line inside
// the document, leaving the tables as they were.
#include "data/GameData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::size_t lineCount(std::string_view doc)
{
    std::size_t count = 1;
    for (std::size_t at = doc.find("\r\n"); at != std::string_view::npos;
         at = doc.find("\r\n", at + 2))
        ++count;
    return count;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view doc(reinterpret_cast<const char*>(data), size);
    gloam::GameTables tables;
    tables.WeaponNames[1] = "before";
    if (const auto error = gloam::LoadGameData(doc, tables)) {
        require(error->line >= 0 && static_cast<std::size_t>(error->line) <= lineCount(doc));
        require(!error->expected.empty());
        require(tables.WeaponNames[1] == "before" && tables.RoomTable[0].Name.empty());
        (void)error->message();
        return 0;
    }
    for (const gloam::RoomInfo& room : tables.RoomTable) {
        require(room.Icon >= 0 && room.Icon <= 48);
        require(room.Difficulty <= 1 && room.TreasureMin >= 0);
        require(room.MonstersMin >= 0 && room.MonstersMin <= room.MonstersMax);
    }
    require(tables.RoomTable[15].Name.empty() && tables.RoomTable[15].MaxCount == 0);
    return 0;
}
