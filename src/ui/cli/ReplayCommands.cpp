#include "ui/ReplayCommands.h"

#include "records/ScoreReport.h"
#include "records/ScoreStore.h"
#include "replay/Codec.h"
#include "replay/RunSummary.h"
#include "ui/GameDataText.h"
#include "ui/ScoreFormat.h"
#include "ui/card/RunCard.h"
#include "ui/pixel/GameFont.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <variant>

namespace gloam {

namespace {

constexpr int Failed = 1;

std::string dataFolder()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/gloamreach"))
        .toStdString();
}

records::ScoreStore::Options readOnly()
{
    records::ScoreStore::Options options;
    options.readOnly = true;
    return options;
}

bool printOut(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

void printError(const std::string& line)
{
    std::fprintf(stderr, "gloamreach: %s\n", records::printableName(line).c_str());
}

// A game's number: digits only, no sign.
std::optional<std::int64_t> gameNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

} // namespace

std::variant<replay::Replay, std::string> readReplay(const QString& source)
{
    const auto refused =
        [](const replay::Decoded& decoded) -> std::variant<replay::Replay, std::string> {
        if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
            return refusal->why;
        return std::get<replay::Replay>(decoded);
    };
    if (const auto number = gameNumber(source)) {
        records::ScoreStore store(dataFolder(), readOnly());
        const auto game = store.game(*number);
        if (!game) {
            const std::string problem = store.takeProblem();
            return problem.empty() ? "there is no game " + std::to_string(*number) : problem;
        }
        const auto bytes = store.replay(*number);
        if (!bytes)
            return "game " + std::to_string(*number) +
                   " was stored before replays were kept: it has no replay";
        return refused(replay::DecodeStored(*bytes));
    }
    if (source.startsWith(QString::fromLatin1(replay::SharePrefix.data(),
                                              static_cast<qsizetype>(replay::SharePrefix.size()))))
        return refused(replay::ReadShareLine(source.toStdString()));
    QFile file(source);
    const bool opened = source == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                     : file.open(QIODevice::ReadOnly);
    if (!opened)
        return source.toStdString() + ": " + file.errorString().toStdString();
    const QByteArray content = file.read(static_cast<qint64>(replay::MaxReplayBytes) + 1);
    if (content.size() > static_cast<qsizetype>(replay::MaxReplayBytes))
        return source.toStdString() + ": larger than any replay: not read";
    const auto decoded = replay::ReadAnyForm(
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
    if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
        return source.toStdString() + ": " + refusal->why;
    return std::get<replay::Replay>(decoded);
}

namespace {

// Writes bytes to file, or leaves whatever was there; why not, if not.
std::optional<std::string> saveFile(const QString& file, const QByteArray& bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return file.toStdString() + ": " + out.errorString().toStdString();
    return std::nullopt;
}

} // namespace

int printHistory(std::int64_t count)
{
    records::ScoreStore store(dataFolder(), readOnly());
    const auto games = store.history(static_cast<int>(count));
    const std::string problem = store.takeProblem();
    if (!problem.empty())
        printError(problem);
    if (store.readFailed())
        return Failed;
    const std::string separator = QLocale().groupSeparator().toStdString();
    if (!printOut(records::historyReport(games, separator))) {
        printError("cannot write to standard output.");
        return Failed;
    }
    return problem.empty() ? 0 : Failed;
}

int exportReplay(const QString& source, const QString& file)
{
    const auto found = readReplay(source);
    if (const auto* why = std::get_if<std::string>(&found)) {
        printError(*why);
        return Failed;
    }
    const std::string text = replay::WriteText(std::get<replay::Replay>(found));
    if (file == QLatin1String("-")) {
        if (printOut(text))
            return 0;
        printError("cannot write to standard output.");
        return Failed;
    }
    // Written beside the file and then put in its place: a failed write
    // leaves whatever was there.
    if (const auto why =
            saveFile(file, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        printError(*why);
        return Failed;
    }
    return 0;
}

int printShareLine(const QString& source)
{
    const auto found = readReplay(source);
    if (const auto* why = std::get_if<std::string>(&found)) {
        printError(*why);
        return Failed;
    }
    if (printOut(replay::ShareLine(std::get<replay::Replay>(found)) + "\n"))
        return 0;
    printError("cannot write to standard output.");
    return Failed;
}

int saveRunCard(const QString& source, const QString& file, int zoom, int argc, char* argv[])
{
    const auto found = readReplay(source);
    if (const auto* why = std::get_if<std::string>(&found)) {
        printError(*why);
        return Failed;
    }
    const std::string gameData = BuiltInGameData();
    const auto summary = replay::SummarizeRun(std::get<replay::Replay>(found), gameData);
    if (const auto* why = std::get_if<std::string>(&summary)) {
        printError("no card: " + *why);
        return Failed;
    }
    // The card is drawn off screen: it needs the game's faces, never a
    // display.  Made only now, so that a refusal is the one line printed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installGameFonts();
    // The date a stored game ended; none for a replay from elsewhere.
    std::int64_t endTime = 0;
    if (const auto number = gameNumber(source))
        if (const auto game = records::ScoreStore(dataFolder(), readOnly()).game(*number))
            endTime = game->endTime;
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
        printError("the card could not be made into a PNG.");
        return Failed;
    }
    if (const auto why = saveFile(file, png)) {
        printError(*why);
        return Failed;
    }
    return 0;
}

} // namespace gloam
