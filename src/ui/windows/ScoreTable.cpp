/*
 * Draws a ranked score table as one design-sized image, scaled by the window's zoom, and reports
 * left clicks on a row's seed digits. setRows and setHighlight replace the state, then rebuild the
 * spoken text and repaint. Each paint redraws the whole picture from m_rows. The capacity set at
 * construction limits the rows and fixes the picture's height. A SpokenLine for each sentence
 * overlays the table so a screen reader finds each game, and the lines are moved again on resize.
 */
#include "ui/windows/ScoreTable.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/HandCursor.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/SpokenLine.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace gloam {

namespace {

const QRgb HeaderInk = qRgb(128, 128, 128);
const QRgb Ink = qRgb(224, 224, 224);
const QRgb SeedInk = qRgb(192, 192, 192);
const QRgb HighlightInk = qRgb(255, 255, 0);
const QRgb HighlightBar = qRgb(0, 0, 128);

// A column: where it starts and ends (design pixels from the table's left)
// and which side its text keeps to.
struct Column {
    int left;
    int right;
    bool alignRight;
};
constexpr Column RankColumn{0, 14, true};
// The game's number, by which --export-replay and --history know it.
constexpr Column GameColumn{18, 56, true};
constexpr Column NameColumn{64, 124, false};
constexpr Column ScoreColumn{126, 172, true};
constexpr Column OutcomeColumn{182, 228, false};
constexpr Column DateColumn{234, 292, false};
constexpr Column SeedColumn{300, ScoreTable::DesignWidth, true};

// text cut to width with "..." when it does not fit.
QString elided(const GlyphCache& glyphs, const QString& text, int width)
{
    if (glyphs.width(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // One character is dropped at a time until the text plus the dots fits. If nothing fits, the
    // result is "..." alone, which the clip in printIn then cuts.
    while (!cut.isEmpty() && glyphs.width(cut + dots) > width)
        cut.chop(1);
    return cut + dots;
}

void printIn(QImage& image, const GlyphCache& glyphs, int top, const Column& column,
             const QString& text, QRgb color)
{
    const int width = column.right - column.left;
    const QString shown = elided(glyphs, text, width);
    // Right-aligned text ends at the column's right edge: a 20-pixel seed starts at DesignWidth -
    // 20.
    const int left = column.alignRight ? column.right - glyphs.width(shown) : column.left;
    // The clip rectangle keeps glyphs inside the column and one row tall.
    glyphs.print(image, left, top, shown, color,
                 QRect(column.left, top, width, ScoreTable::RowHeight));
}

} // namespace

ScoreTable::ScoreTable(int rows, const QString& emptyText, QWidget* parent)
    : QWidget(parent), m_capacity(std::max(rows, 1)), m_emptyText(emptyText)
{
    setFont(dialogFont());
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    describe();
}

void ScoreTable::setRows(std::vector<ScoreRow> rows)
{
    // Rows past the capacity are dropped from the end.
    if (rows.size() > std::size_t(m_capacity))
        rows.resize(std::size_t(m_capacity));
    m_rows = std::move(rows);
    describe();
    update();
}

void ScoreTable::describe()
{
    // The painted rows in words, for a screen reader: one sentence a game,
    // the highlighted one marked as the player's.  Each is also a line of
    // its own over its row, which a screen reader reads out with the other
    // lines of the window when the window opens.
    QStringList lines;
    for (const ScoreRow& row : m_rows) {
        // The seed is filled by a separate arg() because the five-argument overload takes only
        // strings.
        QString line = QStringLiteral("%1. %2, %3, %4, %5, seed %6.")
                           .arg(row.rank, row.name, row.score, row.outcome, row.date)
                           .arg(row.seed);
        if (m_highlight && row.id == *m_highlight)
            line.prepend(QStringLiteral("Your game: "));
        lines.append(line);
    }
    if (lines.isEmpty())
        lines.append(m_emptyText);
    setAccessibleDescription(lines.join(QLatin1Char(' ')));

    // SpokenLine widgets are reused: surplus ones are deleted from the end, and missing ones are
    // created and shown. There is one per sentence, so an empty table keeps exactly one, carrying
    // the empty text.
    while (m_spoken.size() > lines.size())
        delete m_spoken.takeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == m_spoken.size()) {
            m_spoken.append(new SpokenLine(QString(), this));
            m_spoken.back()->show();
        }
        m_spoken[i]->setText(lines[i]);
    }
    placeSpokenLines();
}

void ScoreTable::placeSpokenLines()
{
    // The height is split into the header plus m_capacity rows. For example, 132 pixels with
    // capacity 10 give rows of 12, and line i sits at 12 x (i + 1), under the header.
    const int rowHeight = height() / (m_capacity + 1);
    for (qsizetype i = 0; i < m_spoken.size(); ++i)
        m_spoken[i]->setGeometry(0, rowHeight * int(i + 1), width(), rowHeight);
}

void ScoreTable::resizeEvent(QResizeEvent*)
{
    placeSpokenLines();
}

void ScoreTable::setHighlight(std::optional<std::int64_t> id)
{
    m_highlight = id;
    describe();
    update();
}

int ScoreTable::highlightedRow() const
{
    if (!m_highlight)
        return -1;
    // Rows are matched by game id, not position, so the highlight survives a new setRows while
    // that game is still listed; the result is -1 when none matches.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == *m_highlight)
            return int(i);
    return -1;
}

QImage ScoreTable::designPicture() const
{
    // The height comes from the capacity, not the row count, so a short table keeps its full size.
    QImage image(DesignWidth, designHeight(m_capacity), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const GlyphCache& glyphs = GlyphCache::forFont(font());

    printIn(image, glyphs, 0, GameColumn, QStringLiteral("Game"), HeaderInk);
    printIn(image, glyphs, 0, NameColumn, QStringLiteral("Name"), HeaderInk);
    printIn(image, glyphs, 0, ScoreColumn, QStringLiteral("Score"), HeaderInk);
    printIn(image, glyphs, 0, OutcomeColumn, QStringLiteral("Outcome"), HeaderInk);
    printIn(image, glyphs, 0, DateColumn, QStringLiteral("Date"), HeaderInk);
    printIn(image, glyphs, 0, SeedColumn, QStringLiteral("Seed"), HeaderInk);

    // With no rows, the empty text fills the first line from the name column to the right edge.
    if (m_rows.empty()) {
        printIn(image, glyphs, RowHeight, {NameColumn.left, DesignWidth, false}, m_emptyText,
                HeaderInk);
        return image;
    }
    const int highlighted = highlightedRow();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const ScoreRow& row = m_rows[i];
        const int top = RowHeight * int(i + 1);
        const bool lit = int(i) == highlighted;
        if (lit) {
            QPainter painter(&image);
            // The bar is painted before the row's text so the yellow glyphs sit on top of it.
            painter.fillRect(QRect(0, top, DesignWidth, RowHeight), QColor(HighlightBar));
        }
        const QRgb ink = lit ? HighlightInk : Ink;
        printIn(image, glyphs, top, RankColumn, row.rank, ink);
        printIn(image, glyphs, top, GameColumn, QString::number(row.id), ink);
        printIn(image, glyphs, top, NameColumn, row.name, ink);
        printIn(image, glyphs, top, ScoreColumn, row.score, ink);
        printIn(image, glyphs, top, OutcomeColumn, row.outcome, ink);
        printIn(image, glyphs, top, DateColumn, row.date, ink);
        // Seeds use a dimmer grey, except on the lit row.
        printIn(image, glyphs, top, SeedColumn, QString::number(row.seed), lit ? ink : SeedInk);
    }
    return image;
}

int ScoreTable::seedAt(QPoint at) const
{
    const int line = at.y() / RowHeight - 1;
    if (at.y() < RowHeight || line >= int(m_rows.size()))
        return -1;
    const GlyphCache& glyphs = GlyphCache::forFont(font());
    const int width = glyphs.width(QString::number(m_rows[std::size_t(line)].seed));
    // Only the printed digits count, measured back from the column's right edge because seeds are
    // right-aligned.
    const bool onSeed = at.x() >= SeedColumn.right - width && at.x() < SeedColumn.right;
    return onSeed ? line : -1;
}

void ScoreTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage picture = designPicture();
    drawPixels(painter, QRect(QPoint(0, 0), picture.size() * zoomOf(this)), picture);
}

void ScoreTable::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing to the parent, so the release comes back to this
    // table.
    event->accept();
}

void ScoreTable::mouseMoveEvent(QMouseEvent* event)
{
    // The hand cursor shows only over a seed's digits.
    const bool onSeed = seedAt(designPixel(event->position(), zoomOf(this))) >= 0;
    if (onSeed)
        setCursor(handCursor());
    else
        unsetCursor();
}

void ScoreTable::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release over a seed emits seedClicked.
    if (event->button() != Qt::LeftButton)
        return;
    const int line = seedAt(designPixel(event->position(), zoomOf(this)));
    if (line >= 0)
        emit seedClicked(m_rows[std::size_t(line)].seed);
}

} // namespace gloam
