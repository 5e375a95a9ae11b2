/*
 * Builds the About dialog from pixel-placed picture, text and link widgets. Clicks on the web and
 * mail links hand the address to a DocumentOpener, and its answer shows or hides a status line
 * that linkStatus() reads back.
 */
#include "ui/windows/AboutWindow.h"

#include "ui/desktop/DesktopUtilities.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/Pictures.h"
#include "ui/pixel/WindowColours.h"

namespace gloam {

const QString AboutWindow::WebAddress = QStringLiteral("https://www.example.org/gloamreach");
const QString AboutWindow::MailAddress = QStringLiteral("gloamreach@example.org");

namespace {

using namespace windowColours;

} // namespace

// An empty opener falls back to OpenDocument, so m_opener is never empty when a link is clicked.
AboutWindow::AboutWindow(QWidget* parent, DocumentOpener opener)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), QStringLiteral("About Gloamreach...")),
      m_opener(opener ? std::move(opener) : DocumentOpener(&OpenDocument))
{
    addPicture("Image1", {0, 0, 320, 200}, picture(QStringLiteral("about")));
    addText("VersionLabel", {192, 64, 65, 17},
            QStringLiteral("version ") + QStringLiteral(GLOAM_VERSION), LightGrey,
            Qt::AlignRight | Qt::AlignTop);
    addText("Label1", {8, 208, 305, 49},
            QStringLiteral("A small dungeon adventure for one player.  Find the way "
                           "out before the ten minutes are up."),
            Grey, Qt::AlignLeft | Qt::AlignTop, true);

    LinkLabel* web = addLink("WebLink", {24, 256, 193, 17}, WebAddress, Grey, true,
                             Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* mail = addLink("EMailLink", {24, 272, 193, 17}, MailAddress, Grey, true,
                              Qt::AlignLeft | Qt::AlignTop);
    LinkLabel* close = addLink("CloseButton", {280, 272, 33, 17}, QStringLiteral("close"), Silver,
                               false, Qt::AlignRight | Qt::AlignTop);

    // The links carry the close link's cursor, set anew for every showing.
    web->setCursor(close->cursor());
    mail->setCursor(close->cursor());

    // Under the credit, a line that says when the desktop could not open a link.
    m_linkStatus = addText("LinkStatus", {8, 238, 305, 17}, QString(), LightGrey,
                           Qt::AlignLeft | Qt::AlignTop);
    // Hidden until a link fails to open, so linkStatus() starts out empty.
    m_linkStatus->hide();

    connect(web, &LinkLabel::clicked, this, [this, web] {
        openLink(web->text(), QStringLiteral("No web browser could open the page."));
    });
    connect(mail, &LinkLabel::clicked, this, [this, mail] {
        // The link shows the bare address; the mailto: scheme is added only for the opener.
        openLink(QStringLiteral("mailto:") + mail->text(),
                 QStringLiteral("No mail program could open the address."));
    });
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
}

// A successful open clears and hides any failure line left by an earlier click.
void AboutWindow::openLink(const QString& target, const QString& failure)
{
    const bool opened = m_opener(target);
    m_linkStatus->setText(opened ? QString() : failure);
    m_linkStatus->setVisible(!opened);
}

QString AboutWindow::linkStatus() const
{
    // Visibility is checked rather than the text, so the result is empty whenever the line is not
    // on show.
    return m_linkStatus->isHidden() ? QString() : m_linkStatus->text();
}

} // namespace gloam
