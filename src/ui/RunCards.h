// A stored game's run card, worked out from its replay and shown in its own
// small window over the score windows.
#pragma once

#include "core/Game.h"
#include "records/ScoreStore.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

class QWidget;

namespace gloam {

// Shows the run card of game number gameId of store, played again through
// the rules of gameData, in a modal window over parent; returns once it is
// closed, or at once with why there is no card.
std::optional<QString> showRunCard(records::ScoreStore& store, std::int64_t gameId,
                                   std::string_view gameData, const ScoreFormatter& score,
                                   QWidget* parent);

} // namespace gloam
