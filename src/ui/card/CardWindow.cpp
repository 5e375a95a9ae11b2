/*
 * Shows a drawn run card in a fixed-size pixel dialog with a status line and "save" and "close"
 * links, and writes the card as a PNG enlarged SavedZoom times. The picture is drawn once in the
 * constructor and kept in m_card, which both the display and every save use. Sentences from
 * DescribeRunCard are laid over the picture for screen readers. save asks for a file name and
 * saveTo writes it, with setStatus reporting the result on screen and as an announcement; a bare S
 * key does the same as the save link.
 */
#include "ui/card/CardWindow.h"

#include "ui/card/RunCard.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/WindowColours.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QSaveFile>
#include <QStandardPaths>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Margin = 8;
// The link row starts 6 pixels under the card, and the client height adds its 17-pixel row plus 4
// pixels of bottom space.
constexpr int BottomTop = Margin + RunCardHeight + 6;
constexpr int ClientWidth = RunCardWidth + 2 * Margin;
constexpr int ClientHeight = BottomTop + 17 + 4;
// A saved card is twice the design size: large enough to read when shared.
constexpr int SavedZoom = 2;

} // namespace

CardWindow::CardWindow(const replay::RunSummary& run, std::int64_t gameId, const QString& date,
                       const ScoreFormatter& score, QWidget* parent)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight),
                  QStringLiteral("Run card of game %1").arg(gameId)),
      m_card(DrawRunCard(run, date, score)), m_gameId(gameId)
{
    addPicture("CardPicture", {Margin, Margin, RunCardWidth, RunCardHeight}, m_card);
    // The card in words over the picture, one line a sentence, for a screen
    // reader to read out as the window opens.
    const QStringList spoken = DescribeRunCard(run, date, score);
    // The card's height is shared evenly among the spoken lines; DescribeRunCard always returns
    // five, so each line is RunCardHeight / 5 high and the divisor is never zero.
    const int lineHeight = RunCardHeight / int(spoken.size());
    for (qsizetype i = 0; i < spoken.size(); ++i)
        addSpokenLine({Margin, Margin + int(i) * lineHeight, RunCardWidth, lineHeight}, spoken[i]);
    m_status = addText("StatusLabel", {Margin, BottomTop, 250, 15}, QString(), LightGrey,
                       Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* close =
        addLink("CloseButton", {ClientWidth - Margin - 33, BottomTop, 33, 17},
                QStringLiteral("close"), Silver, false, Qt::AlignRight | Qt::AlignTop);
    // The save link sits 12 pixels to the left of the 33-pixel close link, both aligned right on
    // the bottom row.
    LinkLabel* saving =
        addLink("SaveButton", {ClientWidth - Margin - 33 - 12 - 30, BottomTop, 30, 17},
                QStringLiteral("save"), Silver, false, Qt::AlignRight | Qt::AlignTop);
    // The links' keys, which a screen reader cannot see beside them.
    addSpokenLine({Margin, BottomTop, ClientWidth - 2 * Margin, 17},
                  QStringLiteral("Keys: S saves the card, Enter closes."));
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
    connect(saving, &LinkLabel::clicked, this, &CardWindow::save);
}

QString CardWindow::status() const
{
    return m_status->text();
}

void CardWindow::setStatus(const QString& text, bool problem)
{
    m_status->setText(text);
    announce(text);
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, problem ? Warning : LightGrey);
    m_status->setPalette(palette);
}

bool CardWindow::saveTo(const QString& file)
{
    // Written beside the file and then put in its place: a failed save
    // leaves whatever was there.
    QSaveFile out(file);
    // The three steps stop at the first failure, and without commit the partly written temporary
    // file is not put in place.
    if (!out.open(QIODevice::WriteOnly) || !EnlargedPicture(m_card, SavedZoom).save(&out, "PNG") ||
        !out.commit()) {
        setStatus(QStringLiteral("Not saved: %1").arg(out.errorString()), true);
        return false;
    }
    // Only the file's name is shown, not its folder.
    setStatus(QStringLiteral("Saved as %1").arg(QFileInfo(file).fileName()), false);
    return true;
}

void CardWindow::save()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // With no pictures folder the home folder is offered instead.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save the run card"),
        folder + QStringLiteral("/gloamreach-game-%1.png").arg(m_gameId),
        QStringLiteral("PNG pictures (*.png)"));
    // An empty name means the dialog was cancelled: nothing is written and the status is left as
    // it was.
    if (!file.isEmpty())
        saveTo(file);
}

void CardWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare S saves; Shift+S, Ctrl+S and every other key go on to the dialog's own handling.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
        save();
        return;
    }
    PixelDialog::keyPressEvent(event);
}

} // namespace gloam
