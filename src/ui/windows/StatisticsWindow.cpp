/*
 * Shows the figures a ScoreStore counts, the last game's seed and a bar chart of recent scores,
 * and acts on the last game. The constructor lays out fixed labels and links, then showFigures
 * fills every value from the store; reset refills them after the store takes a new starting time.
 * copySeed, watchReplay and openCard work from m_lastSeed and m_lastGame, which only showFigures
 * sets, and each reports through the status line, which setStatus colours and announces.
 * watchReplay leaves the chosen replay in m_toWatch and closes, so the caller reads it after the
 * window has gone.
 */
#include "ui/windows/StatisticsWindow.h"

#include "records/Locations.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/WindowColours.h"
#include "ui/windows/ConfirmWindow.h"
#include "ui/windows/StoredReplay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;
constexpr int LinesTop = 24;
constexpr int LineHeight = 13;
constexpr int LabelWidth = 110;
// Values start at 8 + 110 = 118 and are 240 - 8 - 118 = 114 pixels wide, right-aligned to 8 pixels
// from the edge.
constexpr int ValueLeft = Left + LabelWidth;
constexpr int ValueWidth = StatisticsWindow::ClientWidth - 8 - ValueLeft;

const char* const Labels[] = {
    "Games played",   "Games won",      "Win rate",    "Best score",        "Mean score",
    "Current streak", "Longest streak", "Fastest win", "Total time played", "Counted since",
};
// showFigures matches its values to these labels by position, so both lists must keep the same
// order and length.
constexpr int LineCount = int(std::size(Labels));
// SeedTop is 24 + 10 * 13 + 3 = 157, so ChartTop is 157 + 13 + 4 = 174.
constexpr int SeedTop = LinesTop + LineCount * LineHeight + 3;
// The chart of the last games' scores under its title, one bar a game.
constexpr int ChartTop = SeedTop + LineHeight + 4;
constexpr int ChartGames = 20;
constexpr int ChartWidth = StatisticsWindow::ClientWidth - 2 * Left;
constexpr int ChartHeight = 36;
// BarStep is 224 / 20 = 11 and BarWidth is 8, so twenty bars fill 220 of the chart's 224 pixels.
constexpr int BarStep = ChartWidth / ChartGames;
constexpr int BarWidth = BarStep - 3;
// StatusTop is 174 + 13 + 36 + 3 = 226 and BottomTop is 279 - 8 - 17 + 4 = 258, so the 30-pixel
// status line ends two pixels above the links.
constexpr int StatusTop = ChartTop + LineHeight + ChartHeight + 3;
constexpr int BottomTop = StatisticsWindow::ClientHeight - 8 - 17 + 4;

// A bar's colour tells how the game ended, in the run card's colours.
QColor barColour(records::Outcome outcome)
{
    // Abandoned, like any value not listed, falls through to grey.
    switch (outcome) {
    case records::Outcome::Win:
        return QColor(64, 208, 64);
    case records::Outcome::Death:
        return QColor(208, 48, 48);
    case records::Outcome::Timeout:
        return Warning;
    case records::Outcome::Abandoned:
        break;
    }
    return Grey;
}

// The bars of games (oldest first) rising from a baseline, the highest
// score the full height; a game of no points or fewer keeps one pixel.
QImage drawChart(const std::vector<records::ScoreEntry>& games)
{
    // The chart is opaque black, with a one-pixel grey baseline on its bottom row.
    QImage chart(ChartWidth, ChartHeight, QImage::Format_RGB32);
    chart.fill(Qt::black);
    QPainter painter(&chart);
    painter.fillRect(QRect(0, ChartHeight - 1, ChartWidth, 1), QColor(64, 64, 64));
    // top starts at 1, so the division below never divides by zero, even when every score is zero
    // or negative.
    std::int64_t top = 1;
    for (const auto& game : games)
        top = std::max<std::int64_t>(top, game.score);
    // room is 34, so a full bar spans rows 1 to 34 and the top row stays black. Scores of 50 and
    // 200 give 50 * 34 / 200 = 8 (8.5 truncated) and 34.
    const int room = ChartHeight - 2;
    int x = 0;
    for (const auto& game : games) {
        const auto height = static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{game.score} * room / top, 1, room));
        // Each bar starts one pixel into its step, leaving a gap of three pixels between bars.
        painter.fillRect(QRect(x + 1, ChartHeight - 1 - height, BarWidth, height),
                         barColour(game.outcome));
        x += BarStep;
    }
    return chart;
}

} // namespace

// An empty clock falls back to records::now.
StatisticsWindow::StatisticsWindow(records::ScoreStore& store, QWidget* parent, ScoreText format,
                                   std::function<std::int64_t()> clock, CardOpener openCard)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), QStringLiteral("Statistics")),
      m_store(store), m_format(std::move(format)),
      m_clock(clock ? std::move(clock) : std::function<std::int64_t()>(&records::now)),
      m_openCard(std::move(openCard))
{
    addText("TitleLabel", {Left, 4, 200, 15}, QStringLiteral("Statistics"), White,
            Qt::AlignLeft | Qt::AlignTop);
    // Each figure's name and value labels are kept as a pair in m_lines, in the order of Labels.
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
    m_seedTitle = addText("SeedLabel", {Left, SeedTop, LabelWidth, LineHeight},
                          QStringLiteral("Last game's seed"), Grey, Qt::AlignLeft | Qt::AlignTop);
    m_seed = addText("SeedValue", {ValueLeft, SeedTop, ValueWidth, LineHeight}, QString(),
                     LightGrey, Qt::AlignRight | Qt::AlignTop);
    m_chartTitle =
        addText("ChartLabel", {Left, ChartTop, LabelWidth, LineHeight},
                QStringLiteral("Last games' scores"), Grey, Qt::AlignLeft | Qt::AlignTop);
    // The chart starts empty; showFigures gives it its picture.
    m_chart =
        addPicture("ScoreChart", {Left, ChartTop + LineHeight, ChartWidth, ChartHeight}, QImage());
    m_status = addText("StatusLabel", {Left, StatusTop, ClientWidth - 2 * Left, 30}, QString(),
                       LightGrey, Qt::AlignLeft | Qt::AlignTop, true);
    LinkLabel* reset = addLink("ResetButton", {Left, BottomTop, 33, 17}, QStringLiteral("reset"),
                               Silver, true, Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* close =
        addLink("CloseButton", {ClientWidth - 8 - 33, BottomTop, 33, 17}, QStringLiteral("close"),
                Silver, false, Qt::AlignRight | Qt::AlignTop);
    // Copy spans 57 to 117 and watch 133 to 169. The card link, when present, spans 175 to 199,
    // ending where close begins at 240 - 8 - 33 = 199.
    LinkLabel* copy =
        addLink("CopySeedButton", {Left + 33 + 16, BottomTop, 60, 17}, QStringLiteral("copy seed"),
                Silver, false, Qt::AlignLeft | Qt::AlignTop);
    connect(reset, &LinkLabel::clicked, this, &StatisticsWindow::askReset);
    // The last game played again in the main window (also W).
    m_watch = addLink("WatchButton", {Left + 33 + 16 + 60 + 16, BottomTop, 36, 17},
                      QStringLiteral("watch"), Silver, false, Qt::AlignLeft | Qt::AlignTop);
    connect(copy, &LinkLabel::clicked, this, &StatisticsWindow::copySeed);
    connect(m_watch, &LinkLabel::clicked, this, &StatisticsWindow::watchReplay);
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
    // The last game's run card (also R).
    if (m_openCard) {
        LinkLabel* card =
            addLink("CardButton", {Left + 33 + 16 + 60 + 16 + 36 + 6, BottomTop, 24, 17},
                    QStringLiteral("card"), Silver, false, Qt::AlignLeft | Qt::AlignTop);
        connect(card, &LinkLabel::clicked, this, &StatisticsWindow::openCard);
    }
    // The keys, which a screen reader cannot see beside the links.
    addSpokenLine({Left, BottomTop, ClientWidth - 2 * Left, 17},
                  QStringLiteral("Keys: C copies the seed, W watches the last game, %1Z resets "
                                 "the figures, Enter closes.")
                      .arg(m_openCard ? QStringLiteral("R shows its run card, ") : QString()));
    // Runs after every label exists, because it writes into all of them.
    showFigures();
}

QString StatisticsWindow::figure(const QString& label) const
{
    // The seed line is not in m_lines, so it is looked up by its own label.
    if (label == QLatin1String("Last game's seed"))
        return m_seed->text();
    // The first line whose name matches wins; an unknown label gives an empty string.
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
    // The colour is set on every call, so a plain message after a problem turns back to light
    // grey.
    m_status->setText(text);
    announce(text);
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, problem ? Warning : LightGrey);
    m_status->setPalette(palette);
}

void StatisticsWindow::sayLine(const std::pair<PixelLabel*, PixelLabel*>& line,
                               const QString& value)
{
    // A screen reader reads a figure with its name as one line: both halves
    // carry the same words ("Games played: 12."), which it says once.
    const QString spoken = QStringLiteral("%1: %2.").arg(
        line.first->text(), value == QLatin1String("-") ? QStringLiteral("none") : value);
    // A "-" value is spoken as "none", as in "Fastest win: none."
    line.first->setAccessibleName(spoken);
    line.second->setAccessibleName(spoken);
}

void StatisticsWindow::showFigures()
{
    const records::Statistics stats = m_store.statistics();
    const auto count = [](std::int64_t n) { return groupedInThrees(n); };
    const QString none = QStringLiteral("-");
    // Only the win rate is scaled, so 0.666 shows "67 %". The mean is rounded before formatting,
    // 1234.5 becoming 1235. A missing reset time reads "the first game". The ten entries must
    // follow Labels one for one.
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
    for (int i = 0; i < LineCount; ++i) {
        m_lines[std::size_t(i)].second->setText(values[i]);
        sayLine(m_lines[std::size_t(i)], values[i]);
    }
    // The same games feed the chart and its spoken scores, oldest first.
    const std::vector<records::ScoreEntry> lastGames = m_store.history(ChartGames);
    m_chartImage = drawChart(lastGames);
    m_chart->setPixmap(QPixmap::fromImage(m_chartImage));
    // A screen reader reads the chart's scores, oldest first.
    QStringList scores;
    for (const auto& game : lastGames)
        scores << scoreText(m_format, game.score);
    m_chart->setAccessibleName(QStringLiteral("Last games' scores"));
    m_chart->setAccessibleDescription(scores.isEmpty() ? QStringLiteral("No game yet.")
                                                       : scores.join(QStringLiteral(", ")));
    m_chartTitle->setAccessibleName(QStringLiteral("Last games' scores, oldest first: %1.")
                                        .arg(m_chart->accessibleDescription()));
    // A daily game's seed is marked, as in "12345 (daily)".
    if (const auto last = m_store.latestEntry()) {
        m_lastSeed = last->seed;
        m_lastGame = last->id;
        m_seed->setText(last->dailyDate.empty() ? QString::number(last->seed)
                                                : QStringLiteral("%1 (daily)").arg(last->seed));
    } else {
        // Clearing both makes copy, watch and card say that no game has been played yet.
        m_lastSeed.reset();
        m_lastGame.reset();
        m_seed->setText(none);
    }
    // The seed line is named only after its text is set, so it speaks the current value.
    sayLine({m_seedTitle, m_seed}, m_seed->text());
    // Any problem the store holds is shown as a warning once the figures are drawn.
    if (const std::string problem = m_store.takeProblem(); !problem.empty())
        setStatus(QString::fromStdString(problem), true);
}

void StatisticsWindow::askReset()
{
    ConfirmWindow ask(this, QStringLiteral("Reset"),
                      QStringLiteral("Count the figures afresh from now? Every game is kept."));
    // Anything but an acceptance leaves the figures as they were.
    if (ask.exec() == QDialog::Accepted)
        reset();
}

void StatisticsWindow::reset()
{
    // On failure the figures stay as shown, and the status gives the store's own reason or a plain
    // one when it gives none.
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
    // m_lastSeed is empty when the store had no latest entry at the last showFigures.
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
    // m_watchAllowed is kept as well, because the W key reaches watchReplay without going through
    // the greyed link.
    showWatchAllowed(*m_watch, allowed);
}

void StatisticsWindow::watchReplay()
{
    if (!m_lastGame) {
        setStatus(QStringLiteral("No game has been played yet."), false);
        return;
    }
    // Refused as a problem, because watching has to wait for the adventure to end.
    if (!m_watchAllowed) {
        setStatus(watchLaterText(), true);
        return;
    }
    // "watched" goes into a refusal, as in "Game 7's replay cannot be watched: ...".
    auto found = storedReplay(m_store, *m_lastGame, QStringLiteral("watched"));
    if (const auto* why = std::get_if<QString>(&found)) {
        setStatus(*why, true);
        return;
    }
    // The replay is kept before closing, so replayToWatch holds it once exec returns.
    m_toWatch = std::get<replay::Replay>(std::move(found));
    close();
}

void StatisticsWindow::openCard()
{
    // Guards the R key, which calls this even when no opener was given.
    if (!m_openCard)
        return;
    if (!m_lastGame) {
        setStatus(QStringLiteral("No game has been played yet."), false);
        return;
    }
    // The opener returns a reason only when it cannot show the card.
    if (const auto why = m_openCard(*m_lastGame))
        setStatus(*why, true);
}

void StatisticsWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare key counts, so W, R and Z with modifiers go on to PixelDialog.
    if (event->key() == Qt::Key_W && event->modifiers() == Qt::NoModifier) {
        watchReplay();
        return;
    }
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::NoModifier) {
        openCard();
        return;
    }
    // A held Z asks once: its repeats never ask again after an answer.
    if (event->key() == Qt::Key_Z && event->modifiers() == Qt::NoModifier) {
        // Repeats of a held Z are swallowed, so the key asks only once.
        if (!event->isAutoRepeat())
            askReset();
        return;
    }
    // C with any modifier, or the platform's copy shortcut, copies the seed.
    if (event->key() == Qt::Key_C || event->matches(QKeySequence::Copy)) {
        copySeed();
        return;
    }
    // Every other key gets PixelDialog's handling.
    PixelDialog::keyPressEvent(event);
}

} // namespace gloam
