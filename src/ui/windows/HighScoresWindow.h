// The high-score window: the ten best finished games and the best daily
// dungeons, the latest (or a given) game highlighted, the player's name to
// edit, and seeds to copy.  A modal pixel window like About, built afresh for
// every showing:
//     HighScoresWindow scores(store, parent);
//     scores.exec();
#pragma once

#include "records/ScoreStore.h"
#include "replay/Replay.h"
#include "ui/pixel/PixelDialog.h"
#include "ui/windows/CardOpener.h"
#include "ui/windows/ScoreText.h"

#include <cstdint>
#include <optional>

namespace gloam {

class LinkLabel;
class PixelEntry;
class PixelLabel;
class ScoreTable;
struct ScoreRow;

class HighScoresWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 378;
    static constexpr int ClientHeight = 326;
    static constexpr int BestRows = 10;
    static constexpr int DailyRows = 5;

    // Reads both tables from store.  highlight names the game to light up;
    // without it the most recent game is lit (when it is in a table).
    // openCard, when given, adds the "card" link (and the R key) that shows
    // the lit game's run card.
    explicit HighScoresWindow(records::ScoreStore& store, QWidget* parent = nullptr,
                              std::optional<std::int64_t> highlight = std::nullopt,
                              ScoreText format = {}, CardOpener openCard = {});

    ScoreTable* bestTable() const { return m_best; }
    ScoreTable* dailyTable() const { return m_daily; }
    PixelEntry* nameEntry() const { return m_name; }
    // The line under the tables: what was copied, or a problem of the store.
    QString status() const;
    // A line for that place until something else is said there (which
    // dungeon the running game is), unless the store has a problem to tell.
    void setNote(const QString& text);

    // Puts seed on the clipboard and says so.
    void copySeed(std::uint32_t seed);
    // Puts the share line of the lit game (else the best) on the clipboard,
    // the whole replay in one line of text, and says so; or says why not.
    void copyShareLine();
    // Shows the run card of the lit game (else the best), or says why not.
    void openCard();

    // Whether the lit game may be watched now (not during an adventure):
    // otherwise the "watch" link is greyed.  Allowed unless told.
    void setWatchAllowed(bool allowed);
    // Takes the lit game's replay (else the best game's) to be watched and
    // closes the window, or says why it cannot be watched (also W).
    void watchReplay();
    // The replay chosen to watch once the window has closed, if any.
    const std::optional<replay::Replay>& replayToWatch() const { return m_toWatch; }

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void saveName();
    void setStatus(const QString& text, bool problem);
    // The lit game's row, else the best game's; null when both are empty.
    const ScoreRow* chosenRow() const;

    ScoreTable* m_best;
    ScoreTable* m_daily;
    PixelEntry* m_name;
    // The name as the entry last showed or saved it.
    QString m_shownName;
    PixelLabel* m_status;
    LinkLabel* m_watch;
    bool m_watchAllowed = true;
    std::optional<replay::Replay> m_toWatch;
    records::ScoreStore& m_store;
    CardOpener m_openCard;
};

} // namespace gloam
