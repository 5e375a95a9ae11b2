/*
 * Keeps games not yet stored in a text file: a fixed first line, then one line per game with
 * tab-separated fields, texts escaped. encode and decode turn a list into that text and back. read
 * loads the file and moves a file it cannot parse aside with asideName and renameNew. write
 * replaces the file through writeWhole, or removes it when the list is empty. Lock opens the data
 * folder and holds a flock on it through lockWithin until it is destroyed, and the header asks for
 * read and write to run under it.
 */
#include "records/PendingGames.h"

#include "records/Files.h"
#include "records/Locations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace gloam::records {

namespace {

constexpr const char* FileName = "pending-games";
// decode refuses text whose first line differs from this in any way.
constexpr const char* FirstLine = "gloamreach pending games 1";
// Far more games than a player ends while a store is away.
constexpr std::size_t MaxFileBytes = 64 * 1024 * 1024;
// The last field, the game's replay (its bytes escaped), may be missing: the
// lines written before replays were kept.
// How long a program waits for another to finish with the pending games.
constexpr int LockWaitMs = 10'000;
// decodeGame also accepts lines one field short, the replay left out.
constexpr std::size_t FieldCount = 15;

// Tabs and line ends inside a text would end its field: written escaped.
std::string escaped(const std::string& text)
{
    // Backslash is doubled first, so a text holding a backslash followed by t stays apart from an
    // escaped tab on the way back.
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool unescaped(std::string_view field, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A lone backslash at the end, or an escape other than these four, fails the field and
        // with it the whole file.
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

template <class Number> bool number(std::string_view field, Number& value)
{
    const char* end = field.data() + field.size();
    // from_chars takes no leading spaces or '+', and the field must be used up whole; an empty
    // field fails.
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end && !field.empty();
}

std::vector<std::string_view> split(std::string_view line, char separator)
{
    std::vector<std::string_view> parts;
    // Always gives at least one piece; "a\t\tb" gives "a", "" and "b", and an empty line gives one
    // empty piece.
    for (std::size_t start = 0;;) {
        const std::size_t at = line.find(separator, start);
        parts.push_back(line.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

bool decodeGame(std::string_view line, GameResult& game)
{
    const auto fields = split(line, '\t');
    if (fields.size() != FieldCount && fields.size() != FieldCount - 1)
        return false;
    // With 14 fields, game.replay keeps its default value.
    if (fields.size() == FieldCount && !unescaped(fields[14], game.replay))
        return false;
    // An outcome word that outcomeFromName does not know refuses the line.
    const auto outcome = outcomeFromName(fields[1]);
    if (!outcome)
        return false;
    game.outcome = *outcome;
    // Field positions follow the array in encode; && stops at the first field that fails.
    return number(fields[0], game.endTime) && number(fields[2], game.score) &&
           number(fields[3], game.timeLeft) && number(fields[4], game.roomsExplored) &&
           number(fields[5], game.treasureFound) && number(fields[6], game.exitBonus) &&
           number(fields[7], game.secondsPlayed) && number(fields[8], game.seed) &&
           unescaped(fields[9], game.dailyDate) && number(fields[10], game.killLevel) &&
           unescaped(fields[11], game.killName) && unescaped(fields[12], game.playerName) &&
           unescaped(fields[13], game.version);
}

} // namespace

PendingGames::PendingGames(std::string folder) : m_folder(std::move(folder))
{
    // An empty folder leaves m_path empty: read then returns no games, write returns ENOENT and
    // Lock is never had.
    if (!m_folder.empty())
        m_path = m_folder + "/" + FileName;
}

PendingGames::Lock::Lock(const PendingGames& pending)
{
    if (pending.m_folder.empty())
        return;
    // The folder itself is locked: nothing to create, and a folder that
    // cannot be written can still be locked.
    m_fd = ::open(pending.m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A program stopped while it holds the lock must not stop this one: after
    // a while the games go on without the pending file.
    if (m_fd >= 0 && !files::lockWithin(m_fd, LockWaitMs)) {
        ::close(m_fd);
        // -1 is what locked() reads as not locked.
        m_fd = -1;
    }
}

PendingGames::Lock::~Lock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string PendingGames::encode(const std::vector<GameResult>& games)
{
    std::string text = std::string(FirstLine) + "\n";
    for (const GameResult& game : games) {
        // This order is the file format; decodeGame reads the same positions.
        const std::string fields[FieldCount] = {std::to_string(game.endTime),
                                                std::string(outcomeName(game.outcome)),
                                                std::to_string(game.score),
                                                std::to_string(game.timeLeft),
                                                std::to_string(game.roomsExplored),
                                                std::to_string(game.treasureFound),
                                                std::to_string(game.exitBonus),
                                                std::to_string(game.secondsPlayed),
                                                std::to_string(game.seed),
                                                escaped(game.dailyDate),
                                                std::to_string(game.killLevel),
                                                escaped(game.killName),
                                                escaped(game.playerName),
                                                escaped(game.version),
                                                escaped(game.replay)};
        for (std::size_t i = 0; i < FieldCount; ++i)
            text += (i ? "\t" : "") + fields[i];
        text += '\n';
    }
    return text;
}

bool PendingGames::decode(const std::string& text, std::vector<GameResult>& games)
{
    games.clear();
    const auto lines = split(text, '\n');
    // Every line ends with its line end: the last piece is empty.
    if (lines.size() < 2 || lines.front() != FirstLine || !lines.back().empty())
        return false;
    // Skips the first line and the empty piece after the last line end.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        GameResult game;
        if (!decodeGame(lines[i], game))
            return false;
        games.push_back(std::move(game));
    }
    return true;
}

std::vector<GameResult> PendingGames::read(std::string& problem)
{
    std::vector<GameResult> games;
    if (m_path.empty())
        return games;
    std::string text;
    const int error = files::readWhole(m_path, text, MaxFileBytes);
    // No file means no games and no problem.
    if (error == ENOENT)
        return games;
    if (error == 0 && decode(text, games))
        return games;
    // Drops any games decoded before the line that failed.
    games.clear();
    const std::string target = files::asideName(m_path, now());
    if (const int moveError = files::renameNew(m_path, target); moveError != 0) {
        problem = "The games waiting to be saved in " + m_path + " cannot be read (" +
                  std::strerror(error ? error : EINVAL) +
                  "), and the file cannot be moved aside (" + std::strerror(moveError) +
                  "). It is left as it is.";
        return games;
    }
    // Reached only when the rename succeeded; the games it held are returned as none.
    problem = "The games waiting to be saved in " + m_path +
              " could not be read. The file has "
              "been moved to " +
              target + ".";
    return games;
}

int PendingGames::write(const std::vector<GameResult>& games)
{
    if (m_path.empty())
        return ENOENT;
    if (games.empty())
        return ::unlink(m_path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    return files::writeWhole(m_path, encode(games));
}

} // namespace gloam::records
