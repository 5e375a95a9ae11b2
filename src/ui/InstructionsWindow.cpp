/*
 * Builds the fixed-size Instructions dialog: a black window with the "instructions" picture at its
 * top-left, two word-wrapped paragraphs over it, and a "close" link that closes the dialog. Each
 * child gets an object name (Picture, Label0, Label1, CloseButton) so it can be found by name.
 * Every showing centres the dialog on the screen before it appears.
 */
#include "ui/InstructionsWindow.h"

#include "ui/DesktopWindow.h"
#include "ui/GameFont.h"
#include "ui/LinkLabel.h"
#include "ui/Pictures.h"

#include <QLabel>

namespace gloam {

// The four leading spaces indent the first line, because the labels show the text as plain text.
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

namespace {

// index becomes part of the object name, so 0 gives "Label0". The translucent background lets the
// picture show through, and light grey text reads on the black window.
QLabel* addParagraph(QWidget* parent, int index, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label%1").arg(index));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(224, 224, 224));
    label->setPalette(palette);
    return label;
}

} // namespace

// CustomizeWindowHint limits the frame to the title and close button hints listed with it. The
// fixed-size hint asks Windows for a frame with no sizing border.
InstructionsWindow::InstructionsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QStringLiteral("Instructions"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(dialogFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // Without autoFillBackground the palette's black Window colour is not painted behind the
    // children.
    setAutoFillBackground(true);

    auto* art = new QLabel(this);
    art->setObjectName(QStringLiteral("Picture"));
    const QImage image = picture(QStringLiteral("instructions"));
    // The picture label takes the image's own size, not the client size.
    art->setGeometry(QRect(QPoint(0, 0), image.size()));
    art->setPixmap(QPixmap::fromImage(image));

    // The rectangles stack down the window: y 88 to 177, then 184 to 257, then the close link at
    // 264 to 281. All fit inside 284, and 8 + 305 = 313 fits inside 319.
    addParagraph(this, 0, {8, 88, 305, 89}, FirstParagraph);
    addParagraph(this, 1, {8, 184, 305, 73}, SecondParagraph);

    auto* close = new LinkLabel(QStringLiteral("close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setGeometry(280, 264, 33, 17);
    close->setAlignment(Qt::AlignRight | Qt::AlignTop);
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
}

void InstructionsWindow::showEvent(QShowEvent* event)
{
    // Centred before the base showEvent, on every showing, so each reopening lands mid-screen.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace gloam
