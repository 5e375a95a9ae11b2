// Games the score store could not take yet (another program held it past the
// timeout, the disk was full, the folder could not be written), kept in a
// small text file beside the store until a later try succeeds: at the next
// game, on a timer, at the next start, by this program or another.
//
// The file is replaced whole on every change (written beside it, then
// renamed), and every change happens under a lock on the data folder, so two
// programs never take the same games.  A file that cannot be read as ours is
// moved aside like a damaged store, never overwritten or deleted.
#pragma once

#include "records/ScoreTypes.h"

#include <string>
#include <vector>

namespace gloam::records {

class PendingGames {
public:
    // The file "pending-games" in folder.
    explicit PendingGames(std::string folder);

    const std::string& filePath() const { return m_path; }

    // Holds the lock on the folder for as long as it lives; locked() tells
    // whether it was had (a folder that does not exist cannot be locked, and
    // then has no file either).
    class Lock {
    public:
        explicit Lock(const PendingGames& pending);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool locked() const { return m_fd >= 0; }

    private:
        int m_fd = -1;
    };

    // The games in the file, oldest first (none when there is no file).  A
    // damaged file is moved aside, with problem saying so.  Call under Lock.
    std::vector<GameResult> read(std::string& problem);
    // Replaces the file with games (removes it when there are none): 0 or
    // the errno of the step that failed.  Call under Lock.
    int write(const std::vector<GameResult>& games);

    // The text of games in the file's format, and back; false when text is
    // not a list of games.
    static std::string encode(const std::vector<GameResult>& games);
    static bool decode(const std::string& text, std::vector<GameResult>& games);

private:
    std::string m_folder;
    std::string m_path;
};

} // namespace gloam::records
