/*
 * Fetches and decodes a stored game's replay for the score windows, turning each way it can fail
 * into a status line. It also keeps the watch link's look and the wait message in one place.
 */
#include "ui/windows/StoredReplay.h"

#include "replay/Codec.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/WindowColours.h"

namespace gloam {

std::variant<replay::Replay, QString> storedReplay(records::ScoreStore& store, std::int64_t id,
                                                   const QString& doing)
{
    const std::optional<std::string> stored = store.replay(id);
    // A game with no stored text reads, for example, "Game 7 was stored before replays were kept."
    if (!stored)
        return QStringLiteral("Game %1 was stored before replays were kept.").arg(id);
    replay::Decoded decoded = replay::DecodeStored(*stored);
    // doing fills %2 and the decoder's reason %3, as in "Game 7's replay cannot be shared: ...".
    if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
        return QStringLiteral("Game %1's replay cannot be %2: %3.")
            .arg(id)
            .arg(doing, QString::fromStdString(refusal->why));
    return std::get<replay::Replay>(std::move(decoded));
}

void showWatchAllowed(LinkLabel& link, bool allowed)
{
    link.setEnabled(allowed);
    link.setColor(allowed ? windowColours::Silver : windowColours::Grey);
}

QString watchLaterText()
{
    return QStringLiteral("A replay can be watched once the adventure is over.");
}

} // namespace gloam
