// The window's side of the score store: the store in the player's data
// folder, the player's name, and the one plain-words message about a store
// that cannot be used.  Games are handed over as they end; everything a row
// holds beyond the game itself (the time, the name, the version) is filled
// in here.
//
// Games are written on a thread of the keeper's own, so that a store held by
// another program, or a slow disk, never holds up the window; a game the
// store cannot take is kept (records::Recorder) and tried again every half
// minute and at the next start.  The windows read through store() on the
// window's thread.
#pragma once

#include "records/Recorder.h"
#include "records/ScoreStore.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace gloam {

class ScoreKeeper : public QObject {
    Q_OBJECT

public:
    // The store in folder; the program passes dataFolder().
    explicit ScoreKeeper(const QString& folder, QObject* parent = nullptr);
    // Returns once every game handed over is stored or kept.
    ~ScoreKeeper() override;

    // $XDG_DATA_HOME/gloamreach, as QStandardPaths finds it.
    static QString dataFolder();

    // The name written with every game: the one set last, remembered in the
    // settings, else the account's full name, else the login name.
    QString playerName() const;
    void setPlayerName(const QString& name);

    // Hands the game that ended as end in the dungeon of seed (a daily
    // dungeon's when daily) to the writer, stamped with the current time, the
    // player's name and the program's version, and returns at once.
    // gameStored follows once it is in the store; a game the store cannot
    // take now is kept, and problemFound says why.
    // replay is the game's replay as the store keeps it, if one was made.
    void record(const GameEnd& end, std::uint32_t seed = 0, bool daily = false,
                std::string replay = {});
    // Waits until every game handed over is stored or kept, and its signals
    // have been sent.
    void finishWrites();

    // The game's place among the ten best, if it has one.
    std::optional<std::int32_t> highScoreRank(std::int64_t id);

    records::ScoreStore& store() { return m_store; }

    // Reports any problem the store met that the player has not been told.
    void reportProblem();

signals:
    // Scores cannot be saved, or a damaged file was moved aside: said once.
    void problemFound(const QString& text);
    // A game handed to record() is in the store, as row id.
    void gameStored(qint64 id);

private:
    // Runs work on the writer's thread.
    template <class Work> void onWriter(Work&& work);
    void written(const records::Recorder::Result& result, const std::string& problem);

    records::ScoreStore m_store; // the window's reads
    QThread m_thread;
    QObject* m_writer = nullptr;                   // lives on m_thread
    std::unique_ptr<records::Recorder> m_recorder; // used on m_thread alone
    QTimer m_retry;
};

} // namespace gloam
