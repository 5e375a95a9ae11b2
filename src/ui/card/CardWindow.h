// A run card in a small pixel window, with a link that saves it as a PNG.
// Modal like the other small windows, built afresh for every showing.
#pragma once

#include "core/Game.h"
#include "replay/RunSummary.h"
#include "ui/pixel/PixelDialog.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace gloam {

class PixelLabel;

class CardWindow : public PixelDialog {
    Q_OBJECT

public:
    // The card of game number gameId, played on date (empty when unknown).
    CardWindow(const replay::RunSummary& run, std::int64_t gameId, const QString& date,
               const ScoreFormatter& score, QWidget* parent = nullptr);

    const QImage& card() const { return m_card; }
    QString status() const;

    // Saves the card, every pixel a 2 x 2 block, to file; says how it went.
    bool saveTo(const QString& file);
    // Asks where to save it (the pictures folder first) and saves it there.
    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setStatus(const QString& text, bool problem);

    QImage m_card;
    std::int64_t m_gameId;
    PixelLabel* m_status;
};

} // namespace gloam
