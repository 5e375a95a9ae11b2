/*
 * Builds the fixed Instructions dialog: the title picture at the top-left, the two rule paragraphs
 * in light grey below it, and a "close" link at the bottom right. All of it is set up in the
 * constructor, and afterwards the only behaviour is the link closing the dialog.
 */
#include "ui/windows/InstructionsWindow.h"

#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/Pictures.h"

namespace gloam {

const QString InstructionsWindow::FirstParagraph = QStringLiteral(
    "    Gloamreach was designed to be a game you can play in about ten minutes.  You are "
    "trapped inside a dungeon, and you have ten minutes to find the exit.  However, the exit is "
    "guarded by fierce creatures.  You will need to defeat them to reach the exit.  Also, there "
    "are treasures to collect along the way.  These will help you in your journeys.");

const QString InstructionsWindow::SecondParagraph = QStringLiteral(
    "    To play Gloamreach, navigate through the dungeon by clicking the compass rose, or by "
    "using the cursor keys.  To fight the creatures, use the F, M, and P keys, or click the "
    "buttons.  You start with little equipment...  you'll have to look around a little!  That's "
    "about it.  Experiment, and have fun!");

InstructionsWindow::InstructionsWindow(QWidget* parent)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), QStringLiteral("Instructions"))
{
    const QImage image = picture(QStringLiteral("instructions"));
    // The picture is placed at its own size from the corner, so its area follows the image rather
    // than the client size.
    addPicture("Picture", QRect(QPoint(0, 0), image.size()), image);

    const QColor lightGrey(224, 224, 224);
    addText("Label0", {8, 88, 305, 89}, FirstParagraph, lightGrey, Qt::AlignLeft | Qt::AlignTop,
            true);
    addText("Label1", {8, 184, 305, 73}, SecondParagraph, lightGrey, Qt::AlignLeft | Qt::AlignTop,
            true);

    LinkLabel* close = addLink("CloseButton", {280, 264, 33, 17}, QStringLiteral("close"),
                               QColor(255, 255, 255), true, Qt::AlignRight | Qt::AlignTop);
    // Closing hides the dialog, which ends a caller's exec().
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
}

} // namespace gloam
