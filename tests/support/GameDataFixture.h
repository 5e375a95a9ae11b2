// The game data document as shipped, loaded once for every test that needs
// the real tables.
#pragma once

#include "data/GameState.h"

#include <string>

namespace gloam {

// The tables of the shipped document.  Fails the test program loudly (and
// ends it) if the document cannot be read or is refused.
const GameTables& ShippedTables();

// The bytes of the shipped document, read once.
const std::string& ShippedDocument();

} // namespace gloam
