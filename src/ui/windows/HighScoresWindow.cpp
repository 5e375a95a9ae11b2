/*
 * Builds the high scores dialog: two ScoreTables filled from the ScoreStore, a name entry backed
 * by the player name setting, a status line, and links for sharing, watching and run cards. Every
 * action works on chosenRow(): the lit row of either table, else the top best score. watchReplay()
 * keeps the replay in m_toWatch and closes the window. The name is written back on Return, when
 * editing ends and in done(), and the keys mirror the links once showEvent has given the window
 * focus.
 */
#include "ui/windows/HighScoresWindow.h"

#include "replay/Codec.h"
#include "ui/desktop/Settings.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelEntry.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/WindowColours.h"
#include "ui/windows/ScoreTable.h"
#include "ui/windows/StoredReplay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;
constexpr int BestTop = 22;
// Each band starts under the one above: the daily title 11 row heights plus 5 pixels below the
// best table's top, the daily table 16 pixels under its title.
constexpr int DailyTitleTop = BestTop + 11 * ScoreTable::RowHeight + 5;
constexpr int DailyTop = DailyTitleTop + 16;
// Six row heights of the daily table plus a 6-pixel gap.
constexpr int NameTop = DailyTop + 6 * ScoreTable::RowHeight + 6;
constexpr int StatusTop = NameTop + 20;
// In code points.
constexpr int TypedNameLimit = 48;
// The hint and the links share one row, 17 pixels under the status line.
constexpr int BottomTop = StatusTop + 17;

// Keeps the store's order, and each row's id and seed, for the actions that look a row up again.
std::vector<ScoreRow> rowsOf(const std::vector<records::ScoreEntry>& entries,
                             const ScoreText& format)
{
    std::vector<ScoreRow> rows;
    rows.reserve(entries.size());
    for (const records::ScoreEntry& entry : entries) {
        ScoreRow row;
        row.id = entry.id;
        row.rank = QString::number(entry.rank);
        row.name = QString::fromStdString(entry.playerName);
        row.score = scoreText(format, entry.score);
        row.outcome = QString::fromLatin1(records::outcomeWord(entry.outcome));
        // A daily dungeon goes by the day it belongs to; "+" marks one
        // played again after a finished attempt that day.
        row.date = entry.dailyDate.empty()
                       ? localDate(entry.endTime)
                       : QString::fromStdString(entry.dailyDate) +
                             (entry.dailyRepeat ? QStringLiteral("+") : QString());
        // The seed travels with the row, so copying it needs no store lookup.
        row.seed = entry.seed;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

HighScoresWindow::HighScoresWindow(records::ScoreStore& store, QWidget* parent,
                                   std::optional<std::int64_t> highlight, ScoreText format,
                                   CardOpener openCard)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), QStringLiteral("High scores")),
      m_store(store), m_openCard(std::move(openCard))
{
    addText("TitleLabel", {Left, 4, 200, 15}, QStringLiteral("High scores"), White,
            Qt::AlignLeft | Qt::AlignTop);
    // BestRows sets both how many games are asked of the store and the table's height.
    m_best = new ScoreTable(BestRows, QStringLiteral("No finished games yet."), this);
    m_best->setObjectName(QStringLiteral("BestTable"));
    m_best->setAccessibleName(QStringLiteral("High scores"));
    placeAt(m_best, {Left, BestTop, ScoreTable::DesignWidth, ScoreTable::designHeight(BestRows)});

    addText("DailyLabel", {Left, DailyTitleTop, 200, 15}, QStringLiteral("Daily dungeon"), White,
            Qt::AlignLeft | Qt::AlignTop);
    m_daily = new ScoreTable(DailyRows, QStringLiteral("No daily dungeon finished yet."), this);
    m_daily->setObjectName(QStringLiteral("DailyTable"));
    m_daily->setAccessibleName(QStringLiteral("Daily dungeon"));
    placeAt(m_daily,
            {Left, DailyTop, ScoreTable::DesignWidth, ScoreTable::designHeight(DailyRows)});

    addText("NameLabel", {Left, NameTop + 2, 62, 15}, QStringLiteral("Your name:"), Grey,
            Qt::AlignLeft | Qt::AlignTop);
    m_name = new PixelEntry(this);
    m_name->setObjectName(QStringLiteral("NameEntry"));
    m_name->setAccessibleName(QStringLiteral("Your name"));
    // Room to type a name of 32 letters with accents or a few emoji; a
    // longer name from the settings is shown whole.
    m_name->setMaxLength(TypedNameLimit);
    m_name->setText(playerName());
    // The text as loaded; saveName compares against it to tell a change made by the player.
    m_shownName = m_name->text();
    placeAt(m_name, {Left + 64, NameTop, 160, 17});

    m_status = addText("StatusLabel", {Left, StatusTop, ScoreTable::DesignWidth, 15}, QString(),
                       Grey, Qt::AlignLeft | Qt::AlignTop);
    addText("HintLabel", {Left, BottomTop, 228, 15},
            QStringLiteral("Click a seed, or press C, to copy it."), Grey,
            Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* close =
        addLink("CloseButton", {ClientWidth - 8 - 33, BottomTop, 33, 17}, QStringLiteral("close"),
                Silver, false, Qt::AlignRight | Qt::AlignTop);
    // The lit game's replay as one line to paste to a friend (also S).
    LinkLabel* share =
        addLink("ShareButton", {ClientWidth - 8 - 33 - 12 - 36, BottomTop, 36, 17},
                QStringLiteral("share"), Silver, false, Qt::AlignRight | Qt::AlignTop);
    // The lit game played again in the main window (also W).
    m_watch = addLink("WatchButton", {ClientWidth - 8 - 33 - 12 - 36 - 12 - 36, BottomTop, 36, 17},
                      QStringLiteral("watch"), Silver, false, Qt::AlignRight | Qt::AlignTop);

    const std::vector<records::ScoreEntry> best = store.highScores(BestRows);
    m_best->setRows(rowsOf(best, format));
    // The repeat note appears only when a listed best game was a daily repeat, right-aligned on
    // the daily title's row.
    if (std::any_of(best.begin(), best.end(), [](const auto& game) { return game.dailyRepeat; }))
        addText("RepeatLabel", {Left + 110, DailyTitleTop, ScoreTable::DesignWidth - 110, 15},
                QStringLiteral("+ played again that day, not ranked"), Grey,
                Qt::AlignRight | Qt::AlignTop);
    m_daily->setRows(rowsOf(store.dailyScores(DailyRows), format));
    // With no game given, the latest stored game is lit; both tables get the same id.
    if (!highlight)
        highlight = store.latestGame();
    m_best->setHighlight(highlight);
    m_daily->setHighlight(highlight);
    // A problem the store met is taken once and shown as a warning, which setNote then leaves in
    // place.
    if (const std::string problem = store.takeProblem(); !problem.empty())
        setStatus(QString::fromStdString(problem), true);

    connect(m_best, &ScoreTable::seedClicked, this, &HighScoresWindow::copySeed);
    connect(m_daily, &ScoreTable::seedClicked, this, &HighScoresWindow::copySeed);
    // After saving, focus moves to the window, so the next keys reach keyPressEvent rather than
    // the entry.
    connect(m_name, &PixelEntry::returnPressed, this, [this] {
        saveName();
        setFocus(Qt::OtherFocusReason);
    });
    // editingFinished can follow returnPressed; the comparison in saveName makes that second call
    // do nothing.
    connect(m_name, &PixelEntry::editingFinished, this, &HighScoresWindow::saveName);
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
    connect(share, &LinkLabel::clicked, this, &HighScoresWindow::copyShareLine);
    connect(m_watch, &LinkLabel::clicked, this, &HighScoresWindow::watchReplay);
    // The lit game's run card (also R).
    if (m_openCard) {
        // The card link and its R hint appear only when an opener was given; openCard checks again
        // for the key.
        LinkLabel* card = addLink(
            "CardButton", {ClientWidth - 8 - 33 - 12 - 36 - 12 - 36 - 10 - 24, BottomTop, 24, 17},
            QStringLiteral("card"), Silver, false, Qt::AlignRight | Qt::AlignTop);
        connect(card, &LinkLabel::clicked, this, &HighScoresWindow::openCard);
    }
    // The other keys, which a screen reader cannot see beside the links.
    addSpokenLine({Left, BottomTop, ScoreTable::DesignWidth, 17},
                  QStringLiteral("Keys: S copies the share line, W watches the game, "
                                 "%1Tab goes to your name, Enter closes.")
                      .arg(m_openCard ? QStringLiteral("R shows its run card, ") : QString()));
}

void HighScoresWindow::setWatchAllowed(bool allowed)
{
    // Remembered so watchReplay can answer a click with watchLaterText() as a warning instead of
    // loading the replay.
    m_watchAllowed = allowed;
    showWatchAllowed(*m_watch, allowed);
}

void HighScoresWindow::watchReplay()
{
    const ScoreRow* row = chosenRow();
    if (!row)
        return;
    if (!m_watchAllowed) {
        setStatus(watchLaterText(), true);
        return;
    }
    auto found = storedReplay(m_store, row->id, QStringLiteral("watched"));
    // storedReplay gives either the replay or a sentence saying why not, shown as a warning.
    if (const auto* why = std::get_if<QString>(&found)) {
        setStatus(*why, true);
        return;
    }
    // Kept in m_toWatch after the window closes.
    m_toWatch = std::get<replay::Replay>(std::move(found));
    close();
}

const ScoreRow* HighScoresWindow::chosenRow() const
{
    // The best table is asked first, so an id lit in both tables resolves to its best-table row.
    for (const ScoreTable* table : {m_best, m_daily}) {
        if (const int row = table->highlightedRow(); row >= 0)
            return &table->rows()[std::size_t(row)];
    }
    // With nothing lit, the top best score stands in; null only when the best table is empty,
    // which every caller takes as nothing to do.
    return m_best->rows().empty() ? nullptr : &m_best->rows().front();
}

void HighScoresWindow::copyShareLine()
{
    const ScoreRow* row = chosenRow();
    if (!row)
        return;
    const auto found = storedReplay(m_store, row->id, QStringLiteral("shared"));
    if (const auto* why = std::get_if<QString>(&found)) {
        setStatus(*why, true);
        return;
    }
    // The replay is encoded as one line of text for pasting elsewhere.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(replay::ShareLine(std::get<replay::Replay>(found))));
    setStatus(QStringLiteral("Game %1's share line copied to the clipboard.").arg(row->id), false);
}

void HighScoresWindow::openCard()
{
    const ScoreRow* row = chosenRow();
    if (!row || !m_openCard)
        return;
    // The opener returns a reason only when it fails; on success the status line is left as it
    // was.
    if (const auto why = m_openCard(row->id))
        setStatus(*why, true);
}

void HighScoresWindow::setNote(const QString& text)
{
    // A problem with the store is told first.
    if (m_status->text().isEmpty())
        setStatus(text, false);
}

QString HighScoresWindow::status() const
{
    return m_status->text();
}

void HighScoresWindow::setStatus(const QString& text, bool problem)
{
    // Problems get the warning colour, word wrap and 30 pixels of height; notes get light grey on
    // one 15-pixel line.
    m_status->setText(text);
    announce(text);
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, problem ? Warning : LightGrey);
    m_status->setPalette(palette);
    // A long problem is written over two lines.
    m_status->setWordWrap(problem);
    placeAt(m_status, {Left, StatusTop, ScoreTable::DesignWidth, problem ? 30 : 15});
}

void HighScoresWindow::copySeed(std::uint32_t seed)
{
    QGuiApplication::clipboard()->setText(QString::number(seed));
    setStatus(QStringLiteral("Seed %1 copied to the clipboard.").arg(seed), false);
}

void HighScoresWindow::saveName()
{
    // The name is written back only once the player has changed it, so a
    // name the entry cannot hold as it stands is never rewritten.
    if (m_name->text() == m_shownName)
        return;
    m_shownName = m_name->text();
    // The trimmed text is compared with the stored name, but the untrimmed text is what is saved.
    if (m_name->text().trimmed() != playerName())
        setPlayerName(m_name->text());
}

void HighScoresWindow::done(int result)
{
    // Every way of closing passes through done(), so a name typed without Return or leaving the
    // entry is still saved.
    saveName();
    PixelDialog::done(result);
}

void HighScoresWindow::keyPressEvent(QKeyEvent* event)
{
    // C (or the copy keys) copies the highlighted game's seed, else the
    // best; S its share line; W watches it.
    if (event->key() == Qt::Key_C || event->matches(QKeySequence::Copy)) {
        if (const ScoreRow* row = chosenRow())
            copySeed(row->seed);
        return;
    }
    // S, W and R act only without modifiers, so Ctrl+S and the like go on to the base class; C
    // also answers the standard copy shortcut.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
        copyShareLine();
        return;
    }
    if (event->key() == Qt::Key_W && event->modifiers() == Qt::NoModifier) {
        watchReplay();
        return;
    }
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::NoModifier) {
        openCard();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // close() ends in done() for a dialog, so the name is saved here too.
        close();
        return;
    }
    PixelDialog::keyPressEvent(event);
}

void HighScoresWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the window is on show before it takes the focus.
    PixelDialog::showEvent(event);
    // Keys go to the window (copy, close) until the player picks the entry.
    setFocus(Qt::OtherFocusReason);
}

} // namespace gloam
