// How a score window asks for a stored game's run card: the window that
// owns the rules and the game data draws and shows it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace gloam {

// Shows the run card of game number gameId; why not, in plain words, when
// it cannot (no replay, a replay the rules refuse).
using CardOpener = std::function<std::optional<QString>(std::int64_t gameId)>;

} // namespace gloam
