#include "ui/ScoreKeeper.h"

#include "records/Locations.h"

#include <QSettings>
#include <QStandardPaths>

namespace gloam {

namespace {

const QString PlayerNameKey = QStringLiteral("player/name");

// $XDG_CONFIG_HOME/gloamreach/gloamreach.conf
QSettings settings()
{
    return QSettings(QStringLiteral("gloamreach"), QStringLiteral("gloamreach"));
}

} // namespace

ScoreKeeper::ScoreKeeper(const QString& folder, QObject* parent)
    : QObject(parent), m_store(folder.toStdString())
{
}

QString ScoreKeeper::dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/gloamreach");
}

QString ScoreKeeper::playerName() const
{
    const QString stored = settings().value(PlayerNameKey).toString().trimmed();
    if (!stored.isEmpty())
        return stored;
    return QString::fromStdString(records::defaultPlayerName());
}

void ScoreKeeper::setPlayerName(const QString& name)
{
    QSettings store = settings();
    if (name.trimmed().isEmpty())
        store.remove(PlayerNameKey);
    else
        store.setValue(PlayerNameKey, name.trimmed());
}

std::optional<std::int64_t> ScoreKeeper::record(records::GameResult game)
{
    game.endTime = records::now();
    game.playerName = playerName().toStdString();
    game.version = GLOAM_VERSION;
    const auto id = m_store.record(game);
    reportProblem();
    return id;
}

std::optional<std::int32_t> ScoreKeeper::highScoreRank(std::int64_t id)
{
    const auto rank = m_store.highScoreRank(id);
    reportProblem();
    return rank;
}

void ScoreKeeper::reportProblem()
{
    if (const std::string text = m_store.takeProblem(); !text.empty())
        emit problemFound(QString::fromStdString(text));
}

} // namespace gloam
