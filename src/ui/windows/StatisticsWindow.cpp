#include "ui/windows/StatisticsWindow.h"

#include "records/Locations.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/WindowColours.h"
#include "ui/windows/StoredReplay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <cmath>
#include <iterator>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;
constexpr int LinesTop = 24;
constexpr int LineHeight = 13;
constexpr int LabelWidth = 110;
constexpr int ValueLeft = Left + LabelWidth;
constexpr int ValueWidth = StatisticsWindow::ClientWidth - 8 - ValueLeft;

const char* const Labels[] = {
    "Games played",   "Games won",      "Win rate",    "Best score",        "Mean score",
    "Current streak", "Longest streak", "Fastest win", "Total time played", "Counted since",
};
constexpr int LineCount = int(std::size(Labels));
constexpr int SeedTop = LinesTop + LineCount * LineHeight + 3;
constexpr int StatusTop = SeedTop + LineHeight + 3;
constexpr int BottomTop = StatisticsWindow::ClientHeight - 8 - 17 + 4;

} // namespace

StatisticsWindow::StatisticsWindow(records::ScoreStore& store, QWidget* parent, ScoreText format,
                                   std::function<std::int64_t()> clock)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), QStringLiteral("Statistics")),
      m_store(store), m_format(std::move(format)),
      m_clock(clock ? std::move(clock) : std::function<std::int64_t()>(&records::now))
{
    addText("TitleLabel", {Left, 4, 200, 15}, QStringLiteral("Statistics"), White,
            Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < LineCount; ++i) {
        const int top = LinesTop + i * LineHeight;
        PixelLabel* label =
            addText("FigureLabel", {Left, top, LabelWidth, LineHeight},
                    QString::fromLatin1(Labels[i]), Grey, Qt::AlignLeft | Qt::AlignTop);
        PixelLabel* value = addText("FigureValue", {ValueLeft, top, ValueWidth, LineHeight},
                                    QString(), LightGrey, Qt::AlignRight | Qt::AlignTop);
        m_lines.emplace_back(label, value);
    }
    // The seed is the last game's, whenever the figures were reset.
    addText("SeedLabel", {Left, SeedTop, LabelWidth, LineHeight},
            QStringLiteral("Last game's seed"), Grey, Qt::AlignLeft | Qt::AlignTop);
    m_seed = addText("SeedValue", {ValueLeft, SeedTop, ValueWidth, LineHeight}, QString(),
                     LightGrey, Qt::AlignRight | Qt::AlignTop);
    m_status = addText("StatusLabel", {Left, StatusTop, ClientWidth - 2 * Left, 30}, QString(),
                       LightGrey, Qt::AlignLeft | Qt::AlignTop, true);
    LinkLabel* reset = addLink("ResetButton", {Left, BottomTop, 33, 17}, QStringLiteral("reset"),
                               Silver, true, Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* close =
        addLink("CloseButton", {ClientWidth - 8 - 33, BottomTop, 33, 17}, QStringLiteral("close"),
                Silver, false, Qt::AlignRight | Qt::AlignTop);
    LinkLabel* copy =
        addLink("CopySeedButton", {Left + 33 + 16, BottomTop, 60, 17}, QStringLiteral("copy seed"),
                Silver, false, Qt::AlignLeft | Qt::AlignTop);
    connect(reset, &LinkLabel::clicked, this, &StatisticsWindow::reset);
    // The last game played again in the main window (also W).
    m_watch = addLink("WatchButton", {Left + 33 + 16 + 60 + 16, BottomTop, 36, 17},
                      QStringLiteral("watch"), Silver, false, Qt::AlignLeft | Qt::AlignTop);
    connect(copy, &LinkLabel::clicked, this, &StatisticsWindow::copySeed);
    connect(m_watch, &LinkLabel::clicked, this, &StatisticsWindow::watchReplay);
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
    showFigures();
}

QString StatisticsWindow::figure(const QString& label) const
{
    if (label == QLatin1String("Last game's seed"))
        return m_seed->text();
    for (const auto& [name, value] : m_lines)
        if (name->text() == label)
            return value->text();
    return {};
}

QString StatisticsWindow::status() const
{
    return m_status->text();
}

void StatisticsWindow::setStatus(const QString& text, bool problem)
{
    m_status->setText(text);
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, problem ? Warning : LightGrey);
    m_status->setPalette(palette);
}

void StatisticsWindow::showFigures()
{
    const records::Statistics stats = m_store.statistics();
    const auto count = [](std::int64_t n) { return groupedInThrees(n); };
    const QString none = QStringLiteral("-");
    const QString values[] = {
        count(stats.played),
        count(stats.won),
        QString::number(std::lround(stats.winRate * 100)) + QStringLiteral(" %"),
        stats.bestScore ? scoreText(m_format, *stats.bestScore) : none,
        stats.meanScore ? scoreText(m_format, std::int32_t(std::lround(*stats.meanScore))) : none,
        count(stats.currentStreak),
        count(stats.longestStreak),
        stats.fastestWin ? clockText(*stats.fastestWin) : none,
        clockText(stats.totalSeconds),
        stats.since ? localDate(*stats.since) : QStringLiteral("the first game"),
    };
    for (int i = 0; i < LineCount; ++i)
        m_lines[std::size_t(i)].second->setText(values[i]);
    if (const auto last = m_store.latestEntry()) {
        m_lastSeed = last->seed;
        m_lastGame = last->id;
        m_seed->setText(last->dailyDate.empty() ? QString::number(last->seed)
                                                : QStringLiteral("%1 (daily)").arg(last->seed));
    } else {
        m_lastSeed.reset();
        m_lastGame.reset();
        m_seed->setText(none);
    }
    if (const std::string problem = m_store.takeProblem(); !problem.empty())
        setStatus(QString::fromStdString(problem), true);
}

void StatisticsWindow::reset()
{
    if (!m_store.resetStatistics(m_clock())) {
        const std::string problem = m_store.takeProblem();
        setStatus(problem.empty() ? QStringLiteral("The figures could not be reset.")
                                  : QString::fromStdString(problem),
                  true);
        return;
    }
    showFigures();
    setStatus(QStringLiteral("Counting afresh from now; every game is kept."), false);
}

} // namespace gloam

namespace gloam {

void StatisticsWindow::copySeed()
{
    if (!m_lastSeed) {
        setStatus(QStringLiteral("No game has been played yet."), false);
        return;
    }
    QGuiApplication::clipboard()->setText(QString::number(*m_lastSeed));
    setStatus(QStringLiteral("Seed %1 copied to the clipboard.").arg(*m_lastSeed), false);
}

void StatisticsWindow::setWatchAllowed(bool allowed)
{
    m_watchAllowed = allowed;
    showWatchAllowed(*m_watch, allowed);
}

void StatisticsWindow::watchReplay()
{
    if (!m_lastGame) {
        setStatus(QStringLiteral("No game has been played yet."), false);
        return;
    }
    if (!m_watchAllowed) {
        setStatus(watchLaterText(), true);
        return;
    }
    auto found = storedReplay(m_store, *m_lastGame, QStringLiteral("watched"));
    if (const auto* why = std::get_if<QString>(&found)) {
        setStatus(*why, true);
        return;
    }
    m_toWatch = std::get<replay::Replay>(std::move(found));
    close();
}

void StatisticsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_W && event->modifiers() == Qt::NoModifier) {
        watchReplay();
        return;
    }
    if (event->key() == Qt::Key_C || event->matches(QKeySequence::Copy)) {
        copySeed();
        return;
    }
    PixelDialog::keyPressEvent(event);
}

} // namespace gloam
