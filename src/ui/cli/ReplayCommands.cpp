/*
 * Carries out the command line's replay work against the score store and replay files, with no
 * window. readReplay is the hub: it turns a game number, a share line or a file name into a replay
 * or a reason in plain words, and exportReplay and printShareLine build on it, while printHistory
 * reads the store directly. Stores are opened read-only under one data folder, and the commands
 * report failure as one line through printCommandError and an exit status of 1.
 */
#include "ui/cli/ReplayCommands.h"

#include "records/ScoreReport.h"
#include "records/ScoreStore.h"
#include "replay/Codec.h"

#include <QFile>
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

// Read-only options for every store these commands open.
records::ScoreStore::Options readOnly()
{
    records::ScoreStore::Options options;
    options.readOnly = true;
    return options;
}

bool printOut(std::string_view text)
{
    // A short write or a failed flush, as happens when standard output is a closed pipe, returns
    // false.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// A game's number: digits only, no sign.
std::optional<std::int64_t> gameNumber(const QString& text)
{
    // At most 18 digits keeps every accepted number below the int64 maximum, so toLongLong cannot
    // overflow. '007' gives 7, while '-3', '+3' and an empty string are refused.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

} // namespace

void printCommandError(const std::string& line)
{
    std::fprintf(stderr, "gloamreach: %s\n", records::printableName(line).c_str());
}

std::int64_t storedGameEnd(const QString& source)
{
    // Opens the store just for this lookup; a non-number, a missing game or an unreadable store
    // all give 0.
    if (const auto number = gameNumber(source))
        if (const auto game = records::ScoreStore(dataFolder(), readOnly()).game(*number))
            return game->endTime;
    return 0;
}

std::variant<replay::Replay, std::string> readReplay(const QString& source)
{
    // Turns a decoder's Refusal into its reason string, so every branch returns the same variant.
    const auto refused =
        [](const replay::Decoded& decoded) -> std::variant<replay::Replay, std::string> {
        if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
            return refusal->why;
        return std::get<replay::Replay>(decoded);
    };
    // The order decides how a source is read: all-digit text is always a game number, then the
    // share prefix is tried, and only then a file. So a source of '12' is read as game 12.
    if (const auto number = gameNumber(source)) {
        records::ScoreStore store(dataFolder(), readOnly());
        const auto game = store.game(*number);
        if (!game) {
            // An absent game and an unreadable store are told apart by whether the store recorded
            // a problem.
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
    // '-' reads standard input through the same QFile, so both paths share the size check and
    // decoding that follow.
    const bool opened = source == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                     : file.open(QIODevice::ReadOnly);
    if (!opened)
        return source.toStdString() + ": " + file.errorString().toStdString();
    // Reading one byte past the limit is enough to detect an oversize input without reading all of
    // it.
    const QByteArray content = file.read(static_cast<qint64>(replay::MaxReplayBytes) + 1);
    if (content.size() > static_cast<qsizetype>(replay::MaxReplayBytes))
        return source.toStdString() + ": larger than any replay: not read";
    // Any form the file holds is accepted, and the reason for a refusal gets the source name in
    // front.
    const auto decoded = replay::ReadAnyForm(
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
    if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
        return source.toStdString() + ": " + refusal->why;
    return std::get<replay::Replay>(decoded);
}

std::optional<std::string> saveFile(const QString& file, const QByteArray& bytes)
{
    // Only commit() replaces the target, so a failure to open, a short write or a failed commit
    // leaves the old file; the reason is QSaveFile's own text.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return file.toStdString() + ": " + out.errorString().toStdString();
    return std::nullopt;
}

int printHistory(std::int64_t count)
{
    records::ScoreStore store(dataFolder(), readOnly());
    // count is at most MostHistory when it comes from parseCommandLine, so it fits in an int.
    const auto games = store.history(static_cast<int>(count));
    const std::string problem = store.takeProblem();
    if (!problem.empty())
        printCommandError(problem);
    // The same rule as the reports: when the store could not be read, nothing is printed and the
    // status is 1.
    if (store.readFailed())
        return Failed;
    const std::string separator = QLocale().groupSeparator().toStdString();
    if (!printOut(records::historyReport(games, separator))) {
        printCommandError("cannot write to standard output.");
        return Failed;
    }
    // A list printed after a problem was told still ends with status 1.
    return problem.empty() ? 0 : Failed;
}

int exportReplay(const QString& source, const QString& file)
{
    const auto found = readReplay(source);
    if (const auto* why = std::get_if<std::string>(&found)) {
        printCommandError(*why);
        return Failed;
    }
    // Only the text form is exported, whatever form the source held.
    const std::string text = replay::WriteText(std::get<replay::Replay>(found));
    if (file == QLatin1String("-")) {
        if (printOut(text))
            return 0;
        printCommandError("cannot write to standard output.");
        return Failed;
    }
    // Written beside the file and then put in its place: a failed write
    // leaves whatever was there.
    if (const auto why =
            saveFile(file, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        printCommandError(*why);
        return Failed;
    }
    return 0;
}

int printShareLine(const QString& source)
{
    const auto found = readReplay(source);
    if (const auto* why = std::get_if<std::string>(&found)) {
        printCommandError(*why);
        return Failed;
    }
    // The share line is followed by a newline; a failed write gives status 1 with a line on
    // standard error.
    if (printOut(replay::ShareLine(std::get<replay::Replay>(found)) + "\n"))
        return 0;
    printCommandError("cannot write to standard output.");
    return Failed;
}

} // namespace gloam
