// One high-score table of the high-score window: a header line and one line
// per game (rank, game number, name, score, outcome, date, seed), drawn at
// design size in the dialogs' face and shown enlarged by whole pixels.  One
// game may be highlighted; a click on a seed reports it, so the window can
// copy it.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace gloam {

class SpokenLine;

// One line of a table, as it is printed.
struct ScoreRow {
    std::int64_t id = 0;
    QString rank;
    QString name;
    QString score;
    QString outcome;
    QString date;
    std::uint32_t seed = 0;
};

class ScoreTable : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 362;
    static constexpr int RowHeight = 13;

    // A table of at most rows lines below its header, shown when empty.
    ScoreTable(int rows, const QString& emptyText, QWidget* parent = nullptr);

    static int designHeight(int rows) { return (rows + 1) * RowHeight; }

    void setRows(std::vector<ScoreRow> rows);
    const std::vector<ScoreRow>& rows() const { return m_rows; }
    // The game shown highlighted, if it is in the table.
    void setHighlight(std::optional<std::int64_t> id);
    // The line of the highlighted game, or -1.
    int highlightedRow() const;

    // The table at design size, transparent where nothing is drawn.
    QImage designPicture() const;
    // The line under a design pixel whose seed was hit, or -1.
    int seedAt(QPoint designPoint) const;

signals:
    void seedClicked(std::uint32_t seed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Says the rows in words for a screen reader: the table's description
    // and a spoken line over each row.
    void describe();
    void placeSpokenLines();
    int m_capacity;
    QString m_emptyText;
    std::vector<ScoreRow> m_rows;
    std::optional<std::int64_t> m_highlight;
    QList<SpokenLine*> m_spoken;
};

} // namespace gloam
