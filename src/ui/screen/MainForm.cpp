/*
 * Builds the main window and runs it. The game picture is painted into one fixed-size RGB32 image,
 * and paintEvent scales that image by the current zoom and draws it at an origin. Hidden
 * placeholder labels hold the layout corners, which anchors() reads back for the painter. Visible
 * controls are placed in picture coordinates with placeAt, and layoutFrame moves them again when
 * the zoom or full screen changes. An application-wide event filter sends this window's keys to
 * keyPressed, opens the options menu when its mark is pressed, and takes the keyboard back once
 * another window hides. The Announcer is told of every painted state and clock change.
 */
#include "ui/screen/MainForm.h"

#include "ui/desktop/DesktopWindow.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/HandCursor.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/screen/Announcer.h"
#include "ui/screen/ClockPanel.h"
#include "ui/screen/CombatButton.h"
#include "ui/screen/MapPanel.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/screen/ReplayMark.h"
#include "ui/screen/ScreenPainter.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/InstructionsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// Every combat button sits in the row at y 120 and starts hidden. The face picks its picture on
// the strip, and the callers' lefts are 66 apart, so the 60-wide faces leave a 6-pixel gap.
CombatButton* makeCombatButton(QWidget* parent, const char* name, int face, int left)
{
    auto* button = new CombatButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setButton(face);
    placeAt(button, {left, 120, CombatButton::FaceWidth, CombatButton::FaceHeight});
    button->hide();
    return button;
}

// The yes and no links share the row at y 236, are 20 x 14 each, and stay hidden until
// setControlVisible shows them.
LinkLabel* makeLink(QWidget* parent, const char* name, const char* text, int left)
{
    auto* link = new LinkLabel(QString::fromLatin1(text), parent);
    link->setObjectName(QString::fromLatin1(name));
    placeAt(link, {left, 236, 20, 14});
    link->hide();
    return link;
}

} // namespace

// The Announcer is made after every placeholder and control, because it puts readouts over the
// form's picture and names its buttons. The event filter is installed last.
MainForm::MainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_font(gameFont()), m_screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Gloamreach"));
    setFixedSize(ScreenWidth, ScreenHeight);
    // Starts at zoom 1, the same as m_zoom, so layoutFrame finds nothing to change until the zoom
    // or the size does.
    setZoomProperty(this, 1);
    setFont(m_font);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    m_screen.fill(Qt::black);

    // The anchors: never shown, only their places are read.  They stand
    // where the game's layout puts them; the sizes are the window's own.
    const ScreenAnchors at;
    // Placeholders are set with setGeometry rather than placeAt, and anchors() reads the same
    // geometry() back. Only their corners come from the ScreenAnchors defaults.
    addPlaceholder("PlayArea", {at.RoomViewX, at.RoomViewY, 120, 120});
    addPlaceholder("RoomLabel", {at.RoomLabelX, at.RoomLabelY, 125, 15});
    addPlaceholder("WeaponIcon", {at.WeaponIconX, at.WeaponIconY, 16, 16});
    addPlaceholder("WeaponLabel", {at.WeaponLabelX, at.WeaponLabelY, 97, 15});
    addPlaceholder("ArmorIcon", {at.ArmorIconX, at.ArmorIconY, 16, 16});
    addPlaceholder("ArmorLabel", {at.ArmorLabelX, at.ArmorLabelY, 97, 15});
    addPlaceholder("SpellLabel", {at.SpellLabelX, at.SpellLabelY, 97, 15});
    addPlaceholder("HealthPic", {at.HealthBarX, at.HealthBarY, 100, 12});
    addPlaceholder("PotionLabel", {at.PotionLabelX, at.PotionLabelY, 17, 15});
    addPlaceholder("KeyIcon", {at.KeyIconX, at.KeyIconY, 16, 16});
    addPlaceholder("MessageArea", {at.MessageX, at.MessageY, at.MessageWidth, at.MessageHeight});

    m_clock = new ClockPanel(this);
    m_clock->setFont(m_font);
    placeAt(m_clock, {270, 6, ClockPanel::PlateWidth, ClockPanel::PlateHeight});

    // The options mark is a bare label. Presses on it are caught in eventFilter, not through a
    // signal.
    m_optionsButton = new QLabel(this);
    m_optionsButton->setObjectName(QStringLiteral("OptionsButton"));
    placeAt(m_optionsButton, {310, 6, 20, 17});
    m_optionsButton->setAttribute(Qt::WA_TranslucentBackground);
    m_optionsButton->setCursor(handCursor());
    m_optionsMenu = new OptionsMenu(this);
    m_optionsMenu->setObjectName(QStringLiteral("OptionsMenu"));

    // The map stays hidden until it is shown through setControlVisible(Control::Map, true).
    m_map = new MapPanel(this);
    placeAt(m_map, {at.MapLeft, at.MapTop, MapPanel::Size, MapPanel::Size});
    m_map->hide();

    m_fightButton = makeCombatButton(this, "FightButton", 0, 136);
    m_magicButton = makeCombatButton(this, "MagicButton", 1, 202);
    m_potionButton = makeCombatButton(this, "PotionButton", 2, 268);
    m_yesButton = makeLink(this, "YesButton", "yes", 272);
    m_noButton = makeLink(this, "NoButton", "no", 304);
    // The links point with the options mark's cursor.
    m_yesButton->setCursor(m_optionsButton->cursor());
    // Both links take the hand cursor that was just set on the options mark.
    m_noButton->setCursor(m_optionsButton->cursor());

    // About opens a modal window from here, while exit is only passed on as a signal.
    connect(m_optionsMenu, &OptionsMenu::aboutRequested, this,
            [this] { showModalWindow(ModalWindow::About); });
    connect(m_optionsMenu, &OptionsMenu::exitRequested, this, &MainForm::exitRequested);
    connect(m_fightButton, &CombatButton::clicked, this, &MainForm::fightClicked);
    connect(m_magicButton, &CombatButton::clicked, this, &MainForm::magicClicked);
    connect(m_potionButton, &CombatButton::clicked, this, &MainForm::potionClicked);
    connect(m_yesButton, &LinkLabel::clicked, this, &MainForm::yesClicked);
    connect(m_noButton, &LinkLabel::clicked, this, &MainForm::noClicked);

    // What a screen reader finds on the picture; nothing of it is painted.
    m_announcer = new Announcer(*this);

    // Every key goes to the game first, whichever control has the focus.
    qApp->installEventFilter(this);
}

// qApp is null once the QApplication object is gone, so the filter is removed only while one
// exists.
MainForm::~MainForm()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

// Each label is keyed by its object name, and anchors() looks it up by that same name. The names
// used here and there must match.
QLabel* MainForm::addPlaceholder(const char* name, QRect geometry)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->hide();
    m_placeholders.insert(label->objectName(), label);
    return label;
}

// Every anchor is rebuilt from the current placeholder geometries, so moving a placeholder moves
// what the painter draws there.
ScreenAnchors MainForm::anchors() const
{
    const auto at = [this](const char* name) {
        return m_placeholders.value(QString::fromLatin1(name))->geometry();
    };
    ScreenAnchors a;
    a.HealthBarX = at("HealthPic").left();
    a.HealthBarY = at("HealthPic").top();
    a.RoomViewX = at("PlayArea").left();
    a.RoomViewY = at("PlayArea").top();
    a.WeaponIconX = at("WeaponIcon").left();
    a.WeaponIconY = at("WeaponIcon").top();
    a.ArmorIconX = at("ArmorIcon").left();
    a.ArmorIconY = at("ArmorIcon").top();
    a.KeyIconX = at("KeyIcon").left();
    a.KeyIconY = at("KeyIcon").top();
    const QRect message = at("MessageArea");
    a.MessageX = message.left();
    a.MessageY = message.top();
    a.MessageWidth = message.width();
    a.MessageHeight = message.height();
    a.RoomLabelX = at("RoomLabel").left();
    a.RoomLabelY = at("RoomLabel").top();
    a.WeaponLabelX = at("WeaponLabel").left();
    a.WeaponLabelY = at("WeaponLabel").top();
    a.ArmorLabelX = at("ArmorLabel").left();
    a.ArmorLabelY = at("ArmorLabel").top();
    a.SpellLabelX = at("SpellLabel").left();
    a.SpellLabelY = at("SpellLabel").top();
    a.PotionLabelX = at("PotionLabel").left();
    a.PotionLabelY = at("PotionLabel").top();
    // The map is placed with placeAt like the other visible controls, so its corner is read in
    // picture coordinates through designGeometry.
    a.MapLeft = designGeometry(m_map).x();
    a.MapTop = designGeometry(m_map).y();
    return a;
}

// The replay mark is drawn over the freshly painted picture, and the announcer sees the same
// state. update() only schedules the repaint.
void MainForm::paintScreen(const GameState& state, const PauseCardText& pauseText)
{
    PaintScreen(m_screen, state, m_font, pauseText);
    if (!m_replayMark.isEmpty())
        DrawReplayMark(m_screen, m_replayMark, m_font);
    m_announcer->showState(state);
    update();
}

void MainForm::setHighContrastMarks(bool on)
{
    m_map->setHighContrast(on);
}

void MainForm::drawMapPanel(const GameState& state)
{
    m_map->drawMapPanel(state);
}

// The shown time is kept for clockShown(), while the announcer keeps its own last value to decide
// what to say.
void MainForm::drawClock(int timeLeft)
{
    m_clock->drawClock(timeLeft);
    m_clockShown = timeLeft;
    m_announcer->showClock(timeLeft);
}

void MainForm::clearClock()
{
    m_clock->clear();
    m_clockShown.reset();
    m_announcer->clearClock();
}

QWidget* MainForm::control(Control which) const
{
    switch (which) {
    case Control::Map:
        return m_map;
    case Control::FightButton:
        return m_fightButton;
    case Control::MagicButton:
        return m_magicButton;
    case Control::PotionButton:
        return m_potionButton;
    case Control::YesButton:
        return m_yesButton;
    case Control::NoButton:
        return m_noButton;
    }
    // This is reached for a value outside the enum, and setControlVisible then does nothing.
    return nullptr;
}

void MainForm::setControlVisible(Control which, bool visible)
{
    if (QWidget* widget = control(which))
        widget->setVisible(visible);
}

// With byKeyboard false, lightDefault stays an empty connection, and disconnecting it does
// nothing. At zoom 2 with origin (0, 0), the menu opens at window point (620, 46).
void MainForm::popupOptionsMenu(bool byKeyboard)
{
    QMetaObject::Connection lightDefault;
    if (byKeyboard)
        lightDefault = connect(m_optionsMenu, &QMenu::aboutToShow, this, [this] {
            // Deferred through the event loop so it runs after the menu has appeared. The checks
            // leave alone a menu that has already closed or that already has an item lit.
            QTimer::singleShot(0, m_optionsMenu, [this] {
                if (m_optionsMenu->isVisible() && !m_optionsMenu->activeAction())
                    m_optionsMenu->setActiveAction(m_optionsMenu->defaultAction());
            });
        });
    // exec blocks until the menu closes. Only then is the one-off connection dropped, so a later
    // mouse opening does not light the default item.
    m_optionsMenu->exec(mapToGlobal(m_origin + OptionsMenuPosition * m_zoom));
    disconnect(lightDefault);
}

void MainForm::showModalWindow(ModalWindow which)
{
    // Made afresh for every showing and dropped when closed.  Before the
    // main window is on screen (the title screen) the window stands alone.
    QWidget* owner = isVisible() ? this : nullptr;
    // Each window lives on the stack and is destroyed as soon as exec returns.
    if (which == ModalWindow::About) {
        AboutWindow about(owner);
        about.exec();
    } else {
        InstructionsWindow instructions(owner);
        instructions.exec();
    }
}

void MainForm::showCentred()
{
    CentreOnScreen(this);
    show();
}

// Both presses and releases of this window's keys return true, so none of its widgets ever sees
// them. Only presses are signalled. Events for non-widget receivers pass through.
bool MainForm::handleKey(QObject* receiver, QKeyEvent* event)
{
    // Only keys meant for this window; an open menu or dialog keeps its own.
    if (!receiver->isWidgetType() || static_cast<QWidget*>(receiver)->window() != this)
        return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    if (event->type() == QEvent::KeyPress)
        emit keyPressed(event->key(), event->modifiers(), event->isAutoRepeat());
    return true;
}

void MainForm::windowHidden(QObject* window)
{
    // Only other top-level windows count. A child hiding, such as a combat button, is ignored.
    if (window == this || !window->isWidgetType() || !static_cast<QWidget*>(window)->isWindow())
        return;
    // Once the hiding is done and whatever closed it has returned.
    QMetaObject::invokeMethod(this, &MainForm::takeKeyboardBack, Qt::QueuedConnection);
}

void MainForm::takeKeyboardBack()
{
    // Nothing is done while the form is hidden or minimized, since activating it then would raise
    // it.
    if (!isVisible() || isMinimized())
        return;
    // A popup leaves the window active in Qt's books but may take the
    // window system's focus with it.
    if (isActiveWindow() && QGuiApplication::focusWindow() == windowHandle())
        return;
    // Another menu or window that is still open keeps the keys.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    activateWindow();
}

// The filter is installed on qApp, so it sees every object's events in the application, not only
// this window's.
bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::Hide:
        windowHidden(watched);
        // Returning false lets the hide go on normally.
        return false;
    case QEvent::MouseButtonPress:
    // A quick second click arrives as a double-click instead of a press, so both open the menu.
    // The event is consumed so the label never sees it.
    case QEvent::MouseButtonDblClick:
        if (watched == m_optionsButton) {
            popupOptionsMenu();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // The signal goes out first, and then the base class accepts the close.
    emit closeRequested();
    QWidget::closeEvent(event);
}

void MainForm::paintEvent(QPaintEvent*)
{
    // Exposure shows the last painted picture again; the game is not asked.
    QPainter painter(this);
    // Outside full screen the frame fills the window and no black is painted. In full screen,
    // clipping keeps the black fill off the picture so that area is drawn only once.
    const QRect frame(m_origin, m_screen.size() * m_zoom);
    if (frame != rect()) {
        QRegion around(rect());
        painter.setClipRegion(around.subtracted(frame));
        painter.fillRect(rect(), Qt::black);
        painter.setClipping(false);
    }
    drawPixels(painter, frame, m_screen);
}

void MainForm::mouseReleaseEvent(QMouseEvent* event)
{
    // The game sees the picture's own pixel under the pointer; the black
    // around the picture in full screen is not part of it.
    const QPoint at = designPixel(event->position(), m_zoom, m_origin);
    if (m_screen.rect().contains(at))
        emit mouseReleased(QPointF(at));
    event->accept();
}

void MainForm::setWindowZoom(int zoom)
{
    // Zero or negative values become 1. In full screen the value is only stored, and leaving full
    // screen applies it. For example, zoom 3 fixes the window at 1002 x 789.
    m_windowZoom = std::max(zoom, 1);
    setApplicationZoom(m_windowZoom);
    if (m_fullScreen)
        return;
    setFixedSize(m_screen.size() * m_windowZoom);
    layoutFrame();
    if (isVisible())
        CentreOnScreen(this);
}

void MainForm::setFullScreen(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (on) {
        // The fixed size is lifted first, or the window could not grow to cover the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        // Without a window manager nobody else would cover the screen.
        if (const QScreen* screen = this->screen())
            setGeometry(screen->geometry());
    } else {
        showNormal();
        // showNormal comes first, so the fixed size applies to the normal window.
        setFixedSize(m_screen.size() * m_windowZoom);
        if (isVisible())
            CentreOnScreen(this);
    }
    layoutFrame();
    // This is emitted after the layout is done, so listeners see the new zoom and origin.
    emit fullScreenChanged(on);
}

void MainForm::layoutFrame()
{
    // In full screen the picture is centred: with zoom 4 on a 1920 x 1080 screen, the 1336 x 1052
    // picture starts at (292, 14).
    const int zoom = m_fullScreen ? LargestFittingZoom(m_screen.size(), size()) : m_windowZoom;
    const QPoint origin = m_fullScreen ? QPoint((width() - m_screen.width() * zoom) / 2,
                                                (height() - m_screen.height() * zoom) / 2)
                                       : QPoint();
    // A resize that keeps the zoom and origin changes nothing, so the children are not moved
    // again. The zoom property is checked too, so it stays in step with m_zoom.
    if (zoom == m_zoom && origin == m_origin && zoomOf(this) == zoom)
        return;
    m_zoom = zoom;
    m_origin = origin;
    setZoomProperty(this, zoom);
    replaceChildren(this, zoom, origin);
    update();
}

void MainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In full screen, the window's new size reaches layoutFrame here and sets the new zoom.
    layoutFrame();
}

void MainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The window system may end full screen by itself.
    if (event->type() == QEvent::WindowStateChange && m_fullScreen && !isFullScreen() &&
        !isMinimized())
        setFullScreen(false);
}

} // namespace gloam
