// The window's side of the score store: the store in the player's data
// folder, the player's name, and the one plain-words message about a store
// that cannot be used.  Games are handed over as they end; everything a row
// holds beyond the game itself (the time, the name, the version) is filled
// in here.
#pragma once

#include "records/ScoreStore.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace gloam {

class ScoreKeeper : public QObject {
    Q_OBJECT

public:
    // The store in folder; the program passes dataFolder().
    explicit ScoreKeeper(const QString& folder, QObject* parent = nullptr);

    // $XDG_DATA_HOME/gloamreach, as QStandardPaths finds it.
    static QString dataFolder();

    // The name written with every game: the one set last, remembered in the
    // settings, else the account's full name, else the login name.
    QString playerName() const;
    void setPlayerName(const QString& name);

    // Writes the game at once, in a transaction of its own, stamped with the
    // current time, the player's name and the program's version.  Gives the
    // game's id, or nothing when it could not be saved (then problemFound
    // has said why).
    std::optional<std::int64_t> record(records::GameResult game);

    // The game's place among the ten best, if it has one.
    std::optional<std::int32_t> highScoreRank(std::int64_t id);

    records::ScoreStore& store() { return m_store; }

    // Reports any problem the store met that the player has not been told.
    void reportProblem();

signals:
    // Scores cannot be saved, or a damaged file was moved aside: said once.
    void problemFound(const QString& text);

private:
    records::ScoreStore m_store;
};

} // namespace gloam
