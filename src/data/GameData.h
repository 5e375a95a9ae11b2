// The game data document: the names of weapons, armors, spells, monsters and
// treasures, and the table of room types with their descriptions.
#pragma once

#include "data/GameState.h"

#include <optional>
#include <string>
#include <string_view>

namespace gloam {

// Why a game data document was refused: the 0-based line number where the
// fault was found (the line count when the document ended early) and what was
// expected there.
struct LoadError {
    int line = 0;
    std::string expected;
    // "Game data, line N: expected ..." with N counted from 1, as an editor
    // shows it -- the text shown to the player.
    std::string message() const;
};

// Reads the whole document, UTF-8 text (the window decodes the stored
// Windows-1252 bytes before handing it on), into tables.  On success returns no error and
// tables holds the data; on any fault returns the error and leaves tables
// untouched, so nothing is ever half-loaded.
std::optional<LoadError> LoadGameData(std::string_view document, GameTables& tables);

} // namespace gloam
