/*
 * Builds a small yes/no dialog: title, wrapped question and two links wired to accept and reject.
 * Y, Return and Enter accept and N rejects; other keys go on to the PixelDialog handler.
 */
#include "ui/windows/ConfirmWindow.h"

#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/WindowColours.h"

#include <QKeyEvent>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;

} // namespace

QString newGameQuestion()
{
    return QStringLiteral("Your current progress will be lost. Start a new game?");
}

ConfirmWindow::ConfirmWindow(QWidget* parent, const QString& title, const QString& question)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), title)
{
    addText("TitleLabel", {Left, 4, ClientWidth - 2 * Left, 15}, title, White,
            Qt::AlignLeft | Qt::AlignTop);
    addText("QuestionLabel", {Left, 24, ClientWidth - 2 * Left, 40}, question, LightGrey,
            Qt::AlignLeft | Qt::AlignTop, true);
    // Both links are right-aligned; yes sits 40 pixels left of no, which ends 8 pixels from the
    // edge.
    LinkLabel* yes = addLink("YesButton", {ClientWidth - 8 - 20 - 40, 66, 20, 17},
                             QStringLiteral("yes"), Silver, true, Qt::AlignRight | Qt::AlignTop);
    LinkLabel* no = addLink("NoButton", {ClientWidth - 8 - 20, 66, 20, 17}, QStringLiteral("no"),
                            Silver, false, Qt::AlignRight | Qt::AlignTop);
    // The keys, which a screen reader cannot see beside the links.
    addSpokenLine({Left, 66, ClientWidth - 2 * Left, 17},
                  QStringLiteral("Keys: Y or Enter says yes, N or Escape says no."));
    connect(yes, &LinkLabel::clicked, this, &QDialog::accept);
    connect(no, &LinkLabel::clicked, this, &QDialog::reject);
}

void ConfirmWindow::keyPressEvent(QKeyEvent* event)
{
    // A key held from before the window opened answers nothing.
    if (event->isAutoRepeat()) {
        // Accepted here so the repeat reaches neither branch below nor the base handler.
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Y:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_N:
        reject();
        return;
    // Escape is not matched here and reaches the base handler.
    default:
        PixelDialog::keyPressEvent(event);
    }
}

} // namespace gloam
