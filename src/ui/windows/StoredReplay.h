// A stored game's replay as the score windows use it: to share or to watch.
#pragma once

#include "records/ScoreStore.h"
#include "replay/Replay.h"

#include <QString>

#include <cstdint>
#include <variant>

class QWidget;

namespace gloam {

class LinkLabel;

// The replay kept with game id, or why it cannot be used, in a line for the
// window's status; doing says what the player meant to do with it ("shared",
// "watched").
std::variant<replay::Replay, QString> storedReplay(records::ScoreStore& store, std::int64_t id,
                                                   const QString& doing);

// The "watch" link's look: silver when a replay may be watched now, greyed
// (and deaf to clicks) during an adventure.
void showWatchAllowed(LinkLabel& link, bool allowed);

// What the windows say when watching has to wait for the adventure's end.
QString watchLaterText();

} // namespace gloam
