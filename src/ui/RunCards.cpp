/*
 * Builds a stored game's run card from its replay and shows it in a modal window. Each step that
 * can refuse returns a message naming the game instead of showing the window: a missing stored
 * replay, a replay that does not decode, or a summary that cannot be made.
 */
#include "ui/RunCards.h"

#include "replay/Codec.h"
#include "replay/RunSummary.h"
#include "ui/card/CardWindow.h"

#include <QDateTime>

namespace gloam {

std::optional<QString> showRunCard(records::ScoreStore& store, std::int64_t gameId,
                                   std::string_view gameData, const ScoreFormatter& score,
                                   QWidget* parent)
{
    const std::optional<std::string> stored = store.replay(gameId);
    if (!stored)
        return QStringLiteral("Game %1 was stored before replays were kept: it has no card.")
            .arg(gameId);
    const replay::Decoded decoded = replay::DecodeStored(*stored);
    if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
        return QStringLiteral("Game %1 has no card: %2.")
            .arg(gameId)
            .arg(QString::fromStdString(refusal->why));
    const auto summary = replay::SummarizeRun(std::get<replay::Replay>(decoded), gameData);
    if (const auto* why = std::get_if<std::string>(&summary))
        return QStringLiteral("Game %1 has no card: %2.")
            .arg(gameId)
            .arg(QString::fromStdString(*why));
    QString date;
    // The date is filled in only when the store has the game's row and its end time is positive;
    // otherwise the card gets an empty date.
    if (const auto game = store.game(gameId); game && game->endTime > 0)
        date = QDateTime::fromSecsSinceEpoch(game->endTime)
                   .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    CardWindow window(std::get<replay::RunSummary>(summary), gameId, date, score, parent);
    // exec blocks until the player closes the window, which lives on this stack.
    window.exec();
    return std::nullopt;
}

} // namespace gloam
