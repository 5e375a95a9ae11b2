/*
 * Builds the fixed-size About dialog on a black background, with a picture at the top, the
 * version, a short description and three clickable labels. The web and mail labels pass their text
 * to the document opener, the mail one with a mailto: prefix, and the close label closes the
 * dialog. The dialog centres itself on the screen each time it is shown.
 */
#include "ui/AboutWindow.h"

#include "ui/DesktopUtilities.h"
#include "ui/DesktopWindow.h"
#include "ui/GameFont.h"
#include "ui/HandCursor.h"
#include "ui/LinkLabel.h"
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QLabel>

namespace gloam {

const QString AboutWindow::WebAddress = QStringLiteral("https://www.example.org/gloamreach");
const QString AboutWindow::MailAddress = QStringLiteral("gloamreach@example.org");

namespace {

const QColor LightGrey(224, 224, 224);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);

// Plain text format shows any markup in the text literally; the translucent background lets the
// black window show through, and the palette's WindowText role sets the colour.
QLabel* addText(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                const QColor& color, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

LinkLabel* addLink(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                   const QColor& color, bool underlined, Qt::Alignment alignment)
{
    auto* link = new LinkLabel(text, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setGeometry(geometry);
    link->setColor(color);
    link->setUnderlined(underlined);
    link->setAlignment(alignment);
    return link;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent, DocumentOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_opener(opener ? std::move(opener) : DocumentOpener(&OpenDocument))
{
    setWindowTitle(QStringLiteral("About Gloamreach..."));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(dialogFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* art = new QLabel(this);
    art->setObjectName(QStringLiteral("Image1"));
    art->setGeometry(0, 0, 320, 200);
    // The picture fills the top 320 x 200 area, and the version label is placed over it; every
    // widget sits at a fixed pixel rectangle within ClientWidth x ClientHeight.
    art->setPixmap(QPixmap::fromImage(picture(QStringLiteral("about"))));

    addText(this, "VersionLabel", {192, 64, 65, 17},
            QStringLiteral("version ") + QStringLiteral(GLOAM_VERSION), LightGrey,
            Qt::AlignRight | Qt::AlignTop);
    QLabel* credit =
        addText(this, "Label1", {8, 208, 305, 49},
                QStringLiteral("A small dungeon adventure for one player.  Find the way "
                               "out before the ten minutes are up."),
                Grey, Qt::AlignLeft | Qt::AlignTop);
    // Word wrap keeps the sentence within the label's 305-pixel width, spread over its 49 pixels
    // of height.
    credit->setWordWrap(true);

    LinkLabel* web = addLink(this, "WebLink", {24, 256, 193, 17}, WebAddress, Grey, true,
                             Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* mail = addLink(this, "EMailLink", {24, 272, 193, 17}, MailAddress, Grey, true,
                              Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* close = addLink(this, "CloseButton", {280, 272, 33, 17}, QStringLiteral("close"),
                               Silver, false, Qt::AlignRight | Qt::AlignTop);

    // The links carry the close link's cursor, set anew for every showing.
    web->setCursor(close->cursor());
    mail->setCursor(close->cursor());

    // The handlers read the label's text when clicked, so the opener gets exactly what is shown,
    // with the mail address turned into a mailto: address.
    connect(web, &LinkLabel::clicked, this, [this, web] { m_opener(web->text()); });
    connect(mail, &LinkLabel::clicked, this,
            [this, mail] { m_opener(QStringLiteral("mailto:") + mail->text()); });
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // Centring before the base handler runs places the dialog anew on every showing, not only the
    // first.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace gloam
