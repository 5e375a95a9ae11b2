/*
 * Builds a fixed-size black dialog laid out in design pixels and scaled by a whole-number zoom.
 * Children are added in design coordinates through placeAt, and setZoom resizes the dialog and
 * re-places them. The dialog is rejected when WindowLossWatch reports the window lost.
 * Auto-repeated answer keys are swallowed, and Return or Enter closes it. Announcements go to the
 * SpokenNotice of the nearest owning window that is not a dialog, or else to the dialog's own
 * notice.
 */
#include "ui/pixel/PixelDialog.h"

#include "ui/desktop/DesktopWindow.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/HeldKeys.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/SpokenLine.h"
#include "ui/pixel/SpokenNotice.h"
#include "ui/pixel/WindowLossWatch.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace gloam {

PixelDialog::PixelDialog(QWidget* parent, QSize designSize, const QString& title)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_designSize(designSize)
{
    setWindowTitle(title);
    setFont(dialogFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // As large as its owner, but never larger than the screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int fitting =
        screen ? LargestFittingZoom(designSize, screen->availableGeometry().size()) : 1;
    // The zoom is the smaller of the owner's zoom and the largest that fits. An owner at 3 with a
    // fitting zoom of 2 gives 2.
    setZoom(std::min(zoomOf(parent), fitting));

    // The watch is parented to the dialog, so it is deleted with it.
    connect(new WindowLossWatch(this), &WindowLossWatch::lost, this, &QDialog::reject);
}

int PixelDialog::zoom() const
{
    return zoomOf(this);
}

// The property is set first, so that the size and child placement below read the stored zoom
// through zoom().
void PixelDialog::setZoom(int zoom)
{
    setZoomProperty(this, zoom);
    setFixedSize(m_designSize * this->zoom());
    replaceChildren(this, this->zoom());
}

PixelLabel* PixelDialog::addText(const char* name, const QRect& rect, const QString& text,
                                 const QColor& color, Qt::Alignment alignment, bool wrap)
{
    auto* label = new PixelLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    placeAt(label, rect);
    return label;
}

PixelLabel* PixelDialog::addPicture(const char* name, const QRect& rect, const QImage& image)
{
    auto* label = new PixelLabel(QString(), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap::fromImage(image));
    placeAt(label, rect);
    return label;
}

LinkLabel* PixelDialog::addLink(const char* name, const QRect& rect, const QString& text,
                                const QColor& color, bool underlined, Qt::Alignment alignment)
{
    auto* link = new LinkLabel(text, this);
    link->setObjectName(QString::fromLatin1(name));
    link->setColor(color);
    link->setUnderlined(underlined);
    link->setAlignment(alignment);
    placeAt(link, rect);
    return link;
}

SpokenLine* PixelDialog::addSpokenLine(const QRect& rect, const QString& text)
{
    auto* line = new SpokenLine(text, this);
    placeAt(line, rect);
    return line;
}

void PixelDialog::announce(const QString& text)
{
    // Nothing is said while the dialog is hidden or when the text is empty.
    if (!isVisible() || text.isEmpty())
        return;
    // Said through the notice of the main window behind, when it has one: a
    // screen reader reads a notice inside a small window with everything
    // else the window shows.
    for (QWidget* owner = parentWidget(); owner; owner = owner->parentWidget()) {
        // Each step moves to the window of the current widget. Dialog windows are skipped, and the
        // first other window with a SpokenNotice as a direct child says the text.
        owner = owner->window();
        if (qobject_cast<PixelDialog*>(owner))
            continue;
        if (auto* notice = owner->findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly)) {
            notice->announce(text);
            return;
        }
    }
    // The dialog's own notice is created once, on first need, at a 1 x 1 size in the corner.
    if (!m_notice) {
        m_notice = new SpokenNotice(this);
        m_notice->setGeometry(0, 0, 1, 1);
        m_notice->show();
    }
    m_notice->announce(text);
}

bool PixelDialog::event(QEvent* event)
{
    // Auto-repeated Enter, Escape and Space are consumed before QDialog sees them, so a key still
    // held from an earlier window neither closes this one nor activates anything.
    if (isHeldAnswerKey(event)) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void PixelDialog::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter close the dialog instead of reaching QDialog's default-button handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PixelDialog::showEvent(QShowEvent* event)
{
    // The dialog is centred on every show, before the base class handles the event.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace gloam
