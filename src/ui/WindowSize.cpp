/*
 * Sizes the main window in whole multiples of the fixed picture and offers those multiples, with a
 * full-screen toggle, in the form's options menu. The constructor takes the starting zoom from the
 * settings, or from FirstStartZoom when none is stored, and clamps it to what fits the current
 * screen. setZoom clamps, applies, stores and signals. The size submenu is rebuilt each time it is
 * about to show, so its items follow the screen the window is on at that moment.
 */
#include "ui/WindowSize.h"

#include "ui/KeyBindings.h"
#include "ui/pixel/PixelScale.h"
#include "ui/screen/MainForm.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/screen/ScreenPainter.h"

#include <QAction>
#include <QActionGroup>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace gloam {

namespace {

const QString ZoomKey = QStringLiteral("zoom");
constexpr QSize Picture(ScreenWidth, ScreenHeight);

// The screen's free area, and what the window system adds around a window
// once it is known.
QSize available(const QWidget& window)
{
    const QScreen* screen = window.screen();
    // Without a screen, the picture's own size is used as the free area.
    return screen ? screen->availableGeometry().size() : Picture;
}

QSize decoration(const QWidget& window)
{
    // A hidden window has no frame yet, so no decoration is counted until it is shown.
    if (!window.isVisible())
        return {};
    return window.frameGeometry().size() - window.geometry().size();
}

bool usable(const QSettings* settings)
{
    // A null settings pointer, or one whose file failed to read, is neither read nor written.
    return settings && settings->status() == QSettings::NoError;
}

} // namespace

WindowSize::WindowSize(MainForm& form, QSettings* settings, QObject* parent)
    : QObject(parent), m_form(form), m_settings(settings)
{
    OptionsMenu* menu = form.optionsMenu();
    m_sizeMenu = menu->addSubmenu(QStringLiteral("Si&ze"));
    m_sizes = new QActionGroup(this);
    m_sizes->setExclusive(true);
    connect(m_sizeMenu, &QMenu::aboutToShow, this, &WindowSize::fillSizeMenu);

    // The keys (F11, Escape, Ctrl+Plus, Ctrl+Minus, Ctrl+0) reach the window
    // through the key table alone; the menu item only shows its key.
    m_fullScreenAction = menu->addItem(QStringLiteral("&Full screen"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcuts(keySequences(KeyCommand::FullScreen));
    m_fullScreenAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_fullScreenAction, &QAction::triggered, this, &WindowSize::setFullScreen);
    connect(&form, &MainForm::fullScreenChanged, m_fullScreenAction, &QAction::setChecked);

    const QVariant stored = usable(m_settings) ? m_settings->value(ZoomKey) : QVariant();
    bool known = false;
    const int remembered = stored.toInt(&known);
    // A stored value that is not a whole number of at least 1 is ignored, and the first-start rule
    // picks the zoom.
    const int start = known && remembered >= 1
                          ? remembered
                          : FirstStartZoom(Picture, available(form), decoration(form));
    // Clamped to the current screen: a remembered 3 where only 2 fits starts at 2, but nothing is
    // written back until setZoom runs.
    m_form.setWindowZoom(std::clamp(start, 1, largestZoom()));
    fillSizeMenu();
}

int WindowSize::zoom() const
{
    return m_form.windowZoom();
}

int WindowSize::largestZoom() const
{
    return LargestFittingZoom(Picture, available(m_form), decoration(m_form));
}

void WindowSize::setZoom(int zoom)
{
    const int chosen = std::clamp(zoom, 1, largestZoom());
    // When the clamped zoom equals the current one it returns early, so zooming past the largest
    // or below 1 neither stores nor emits zoomChanged.
    if (chosen == this->zoom())
        return;
    m_form.setWindowZoom(chosen);
    if (usable(m_settings))
        m_settings->setValue(ZoomKey, chosen);
    fillSizeMenu();
    emit zoomChanged(chosen);
}

bool WindowSize::isFullScreen() const
{
    return m_fullScreenAction->isChecked();
}

void WindowSize::setFullScreen(bool on)
{
    m_form.setFullScreen(on);
    m_fullScreenAction->setChecked(on);
}

void WindowSize::fillSizeMenu()
{
    // One item per size that fits the screen the window is on now.
    m_sizeMenu->clear();
    // The current zoom is listed even when it no longer fits, for example after the window moves
    // to a smaller screen, so a checked item always shows.
    const int largest = std::max(largestZoom(), zoom());
    for (int k = 1; k <= largest; ++k) {
        const QString text = QStringLiteral("&%1\u00d7  (%2 \u00d7 %3)")
                                 .arg(k)
                                 .arg(Picture.width() * k)
                                 .arg(Picture.height() * k);
        QAction* size = m_sizeMenu->addAction(text);
        size->setCheckable(true);
        size->setChecked(k == zoom());
        size->setActionGroup(m_sizes);
        // k is captured by value, so each item sets its own zoom even after the loop ends.
        connect(size, &QAction::triggered, this, [this, k] { setZoom(k); });
    }
}

} // namespace gloam
