// The statistics window: games played and won, the win rate, the best and
// mean score, the winning streaks, the fastest win and the time played, all
// counted since the last reset; "reset", or Z, asks and then starts them
// afresh (the games themselves are kept).  Below them the last game's seed,
// which "copy seed", C or Ctrl+C put on the clipboard, and a chart of the
// last games' scores.
// A modal pixel window like About, built afresh for every showing.
#pragma once

#include "records/ScoreStore.h"
#include "replay/Replay.h"
#include "ui/pixel/PixelDialog.h"
#include "ui/windows/CardOpener.h"
#include "ui/windows/ScoreText.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace gloam {

class LinkLabel;
class PixelLabel;

class StatisticsWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 240;
    static constexpr int ClientHeight = 279;

    // clock gives the time a reset is stored with (now by default).
    // openCard, when given, adds the "card" link (and the R key) that shows
    // the last game's run card.
    explicit StatisticsWindow(records::ScoreStore& store, QWidget* parent = nullptr,
                              ScoreText format = {}, std::function<std::int64_t()> clock = {},
                              CardOpener openCard = {});

    // The value shown beside label ("Games played", ...), empty if none.
    QString figure(const QString& label) const;
    QString status() const;

    // Asks whether to start the figures afresh and resets them on yes: the
    // "reset" link and Z alike, so a keyboard alone can reset too.
    void askReset();
    // Stores a reset point and shows the figures counted from it.
    void reset();
    // Puts the last game's seed on the clipboard and says so.
    void copySeed();
    // Shows the last game's run card, or says why not.
    void openCard();
    // The chart of the last games' scores, as drawn.
    const QImage& chart() const { return m_chartImage; }

    // Whether the last game may be watched now (not during an adventure):
    // otherwise the "watch" link is greyed.  Allowed unless told.
    void setWatchAllowed(bool allowed);
    // Takes the last game's replay to be watched and closes the window, or
    // says why it cannot be watched (also W).
    void watchReplay();
    // The replay chosen to watch once the window has closed, if any.
    const std::optional<replay::Replay>& replayToWatch() const { return m_toWatch; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFigures();
    // Names both halves of a figure's line by what it says, for a screen
    // reader.
    static void sayLine(const std::pair<PixelLabel*, PixelLabel*>& line, const QString& value);
    void setStatus(const QString& text, bool problem);

    records::ScoreStore& m_store;
    ScoreText m_format;
    std::function<std::int64_t()> m_clock;
    std::vector<std::pair<PixelLabel*, PixelLabel*>> m_lines;
    PixelLabel* m_status;
    PixelLabel* m_seedTitle;
    PixelLabel* m_seed;
    std::optional<std::uint32_t> m_lastSeed;
    std::optional<std::int64_t> m_lastGame;
    LinkLabel* m_watch;
    bool m_watchAllowed = true;
    std::optional<replay::Replay> m_toWatch;
    CardOpener m_openCard;
    PixelLabel* m_chartTitle;
    PixelLabel* m_chart;
    QImage m_chartImage;
};

} // namespace gloam
