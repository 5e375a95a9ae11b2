/*
 * Keeps the score store's writes off the window's thread. A plain QObject moved to m_thread
 * receives queued calls. onWriter posts work to it, the work uses the Recorder there, and the
 * result and any problem the recorder took come back as a queued call to written on the keeper's
 * thread. written reports problems, emits gameStored for a stored game and runs the retry timer
 * while games stay kept. The reading store, the player's name in the settings and the data folder
 * are used on the caller's thread.
 */
#include "ui/ScoreKeeper.h"

#include "records/Locations.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace gloam {

namespace {

const QString PlayerNameKey = QStringLiteral("player/name");

// Kept games are tried again this often.
constexpr int RetryMilliseconds = 30'000;

// $XDG_CONFIG_HOME/gloamreach/gloamreach.conf
QSettings settings()
{
    return QSettings(QStringLiteral("gloamreach"), QStringLiteral("gloamreach"));
}

} // namespace

template <class Work> void ScoreKeeper::onWriter(Work&& work)
{
    // The work returns a Result. The recorder's problem is taken on the writer's thread right
    // after, so the message goes with this work's result.
    QMetaObject::invokeMethod(m_writer, [this, work = std::forward<Work>(work)]() mutable {
        const records::Recorder::Result result = work();
        std::string problem = m_recorder ? m_recorder->takeProblem() : std::string();
        QMetaObject::invokeMethod(
            this, [this, result, problem = std::move(problem)] { written(result, problem); },
            Qt::QueuedConnection);
    });
}

ScoreKeeper::ScoreKeeper(const QString& folder, QObject* parent)
    : QObject(parent), m_store(folder.toStdString())
{
    m_writer = new QObject;
    m_writer->moveToThread(&m_thread);
    // The writer object is deleted on its own thread once the thread's event loop ends.
    QObject::connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("score writer"));
    m_thread.start();

    // Games kept by an earlier run go in first; then the whole file is
    // checked when that is due, off the window's thread.
    onWriter([this, path = folder.toStdString()] {
        m_recorder = std::make_unique<records::Recorder>(path);
        m_recorder->retry();
        m_recorder->checkIfDue(records::now());
        return records::Recorder::Result{};
    });

    m_retry.setInterval(RetryMilliseconds);
    QObject::connect(&m_retry, &QTimer::timeout, this, [this] {
        onWriter([this] {
            const bool done = m_recorder->retry();
            // A successful retry reports Stored, which stops the retry timer in written; with no
            // lastId, no gameStored is emitted for it.
            return records::Recorder::Result{done ? records::Recorder::Fate::Stored
                                                  : records::Recorder::Fate::Kept,
                                             std::nullopt};
        });
    });
}

ScoreKeeper::~ScoreKeeper()
{
    // The last games (the one abandoned by closing the window among them)
    // are written before the program ends.
    QMetaObject::invokeMethod(m_writer, [this] {
        m_recorder.reset();
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

void ScoreKeeper::written(const records::Recorder::Result& result, const std::string& problem)
{
    if (!problem.empty()) {
        QString text = QString::fromStdString(problem);
        // The note that the game is kept is added only when this result was not stored.
        if (result.fate != records::Recorder::Fate::Stored)
            text += QStringLiteral(" The game is kept and will be saved as soon as the score "
                                   "file can take it.");
        emit problemFound(text);
    }
    if (result.fate == records::Recorder::Fate::Stored) {
        m_retry.stop();
        if (result.lastId)
            emit gameStored(*result.lastId);
    } else if (!m_retry.isActive()) {
        m_retry.start();
    }
}

void ScoreKeeper::finishWrites()
{
    // Returns once the writer has run everything queued before it. Calling it from the writer's
    // thread would block forever.
    QMetaObject::invokeMethod(
        m_writer, [] {}, Qt::BlockingQueuedConnection);
    // Delivers the queued written calls to the keeper now, so their signals are sent before
    // finishWrites returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QString ScoreKeeper::dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Empty when Qt finds no writable data location.
    return base.isEmpty() ? QString() : base + QStringLiteral("/gloamreach");
}

QString ScoreKeeper::playerName() const
{
    // A blank or whitespace-only stored name counts as none, and the default name is used.
    const QString stored = settings().value(PlayerNameKey).toString().trimmed();
    if (!stored.isEmpty())
        return stored;
    return QString::fromStdString(records::defaultPlayerName());
}

void ScoreKeeper::setPlayerName(const QString& name)
{
    QSettings store = settings();
    // A blank name removes the key, so playerName falls back to the default.
    if (name.trimmed().isEmpty())
        store.remove(PlayerNameKey);
    else
        store.setValue(PlayerNameKey, name.trimmed());
}

void ScoreKeeper::record(const GameEnd& end, std::uint32_t seed, bool daily, std::string replay)
{
    // The name and time are read here on the window's thread. Only the finished row is moved to
    // the writer.
    records::GameResult game = records::storedGame(end, seed, daily, playerName().toStdString(),
                                                   GLOAM_VERSION, records::now());
    game.replay = std::move(replay);
    onWriter([this, game = std::move(game)] {
        auto result = m_recorder->store({game});
        // Stored first, then the store's check is run if it is due.
        m_recorder->checkIfDue(records::now());
        return result;
    });
}

std::optional<std::int32_t> ScoreKeeper::highScoreRank(std::int64_t id)
{
    const auto rank = m_store.highScoreRank(id);
    // Reported after the read, so any problem the read met is signalled.
    reportProblem();
    return rank;
}

void ScoreKeeper::reportProblem()
{
    if (const std::string text = m_store.takeProblem(); !text.empty())
        emit problemFound(QString::fromStdString(text));
}

} // namespace gloam
