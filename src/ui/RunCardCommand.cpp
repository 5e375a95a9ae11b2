#include "ui/RunCardCommand.h"

#include "replay/RunSummary.h"
#include "ui/GameDataText.h"
#include "ui/ScoreFormat.h"
#include "ui/card/RunCard.h"
#include "ui/cli/ReplayCommands.h"
#include "ui/pixel/GameFont.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>

#include <variant>

namespace gloam {

int saveRunCard(const QString& source, const QString& file, int zoom, int argc, char* argv[])
{
    constexpr int Failed = 1;
    const auto found = readReplay(source);
    if (const auto* why = std::get_if<std::string>(&found)) {
        printCommandError(*why);
        return Failed;
    }
    const std::string gameData = BuiltInGameData();
    const auto summary = replay::SummarizeRun(std::get<replay::Replay>(found), gameData);
    if (const auto* why = std::get_if<std::string>(&summary)) {
        printCommandError("no card: " + *why);
        return Failed;
    }
    // The card is drawn off screen: it needs the game's faces, never a
    // display.  Made only now, so that a refusal is the one line printed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installGameFonts();
    // The date a stored game ended; none for a replay from elsewhere.
    const std::int64_t endTime = storedGameEnd(source);
    const QString date =
        endTime > 0
            ? QDateTime::fromSecsSinceEpoch(endTime).toString(QStringLiteral("yyyy-MM-dd hh:mm"))
            : QString();
    const QImage card = EnlargedPicture(
        DrawRunCard(std::get<replay::RunSummary>(summary), date, LocaleScoreFormatter()), zoom);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!card.save(&buffer, "PNG")) {
        printCommandError("the card could not be made into a PNG.");
        return Failed;
    }
    if (const auto why = saveFile(file, png)) {
        printCommandError(*why);
        return Failed;
    }
    return 0;
}

} // namespace gloam
