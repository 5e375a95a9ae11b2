/*
 * Builds the fixed-size game window and its child controls, and links them to the game set by
 * setGame(). Hidden placeholder labels only mark places: anchors() reads their geometry so the
 * painting knows where each part goes. paintScreen() paints the game state into m_screen and asks
 * for a repaint, and paintEvent() only copies that picture to the window. The button and link
 * clicks, the options menu's exit and the mouse releases call the game, and each does nothing
 * while no game is set. An application-wide event filter sends this window's keys to the game and
 * opens the options menu from its mark.
 */
#include "ui/MainForm.h"

#include "core/Game.h"
#include "ui/AboutWindow.h"
#include "ui/ClockPanel.h"
#include "ui/CombatButton.h"
#include "ui/DesktopWindow.h"
#include "ui/GameFont.h"
#include "ui/HandCursor.h"
#include "ui/InstructionsWindow.h"
#include "ui/LinkLabel.h"
#include "ui/MapPanel.h"
#include "ui/OptionsMenu.h"
#include "ui/ScreenPainter.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace gloam {

namespace {

// Adds only the icon sizes found among the resources and skips the rest, so with none of them
// found the icon is empty.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/images/icon_%1.png").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

// The three combat buttons share the row at y 120 and are 66 pixels apart (136, 202, 268). Each
// starts hidden and appears only through setControlVisible().
CombatButton* makeCombatButton(QWidget* parent, const char* name, int face, int left)
{
    auto* button = new CombatButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setButton(face);
    button->setGeometry(left, 120, CombatButton::FaceWidth, CombatButton::FaceHeight);
    button->hide();
    return button;
}

// The yes and no links are 20 x 14 and sit on the row at y 236. They start hidden, like the combat
// buttons.
LinkLabel* makeLink(QWidget* parent, const char* name, const char* text, int left)
{
    auto* link = new LinkLabel(QString::fromLatin1(text), parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setGeometry(left, 236, 20, 14);
    link->hide();
    return link;
}

} // namespace

// Qt gives a letter key the same code with or without Shift, so f and F both map to KeyCode::F.
// Any key not listed returns 0, and handleKey() drops it.
int GameKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return KeyCode::Left;
    case Qt::Key_Up:
        return KeyCode::Up;
    case Qt::Key_Right:
        return KeyCode::Right;
    case Qt::Key_Down:
        return KeyCode::Down;
    case Qt::Key_F:
        return KeyCode::F;
    case Qt::Key_M:
        return KeyCode::M;
    case Qt::Key_P:
        return KeyCode::P;
    default:
        return 0;
    }
}

// The flags give a title bar with the system menu, minimize and close, but no maximize button,
// which suits the fixed size set below.
MainForm::MainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_font(gameFont()), m_screen(ClientWidth, ClientHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Gloamreach"));
    setWindowIcon(programIcon());
    setFixedSize(ClientWidth, ClientHeight);
    setFont(m_font);
    // paintEvent() covers every pixel with m_screen, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Until the first paintScreen(), the window shows this black picture.
    m_screen.fill(Qt::black);

    // The anchors: never shown, only their places are read.
    addPlaceholder("PlayArea", {8, 16, 120, 120});
    // anchors() looks these up by name, so a name changed here must change there as well.
    addPlaceholder("RoomLabel", {136, 8, 125, 15});
    addPlaceholder("WeaponIcon", {136, 32, 16, 16});
    addPlaceholder("WeaponLabel", {160, 33, 97, 15});
    addPlaceholder("ArmorIcon", {136, 52, 16, 16});
    addPlaceholder("ArmorLabel", {160, 53, 97, 15});
    addPlaceholder("SpellLabel", {160, 73, 97, 15});
    addPlaceholder("HealthPic", {158, 94, 100, 12});
    addPlaceholder("PotionLabel", {288, 93, 17, 15});
    addPlaceholder("KeyIcon", {311, 92, 16, 16});
    addPlaceholder("MessageArea", {98, 162, 230, 92});

    m_clock = new ClockPanel(this);
    m_clock->setFont(m_font);
    m_clock->move(270, 6);

    // The options mark is a bare label and has no click handler of its own. eventFilter() catches
    // presses on it. Its background is translucent so the painted picture shows through it.
    m_optionsButton = new QLabel(this);
    m_optionsButton->setObjectName(QStringLiteral("OptionsButton"));
    m_optionsButton->setGeometry(310, 6, 20, 17);
    m_optionsButton->setAttribute(Qt::WA_TranslucentBackground);
    m_optionsButton->setCursor(handCursor());
    m_optionsMenu = new OptionsMenu(this);
    m_optionsMenu->setObjectName(QStringLiteral("OptionsMenu"));

    // The map panel's position is what anchors() reports as MapLeft and MapTop.
    m_map = new MapPanel(this);
    m_map->move(8, 168);
    m_map->hide();

    m_fightButton = makeCombatButton(this, "FightButton", 0, 136);
    m_magicButton = makeCombatButton(this, "MagicButton", 1, 202);
    m_potionButton = makeCombatButton(this, "PotionButton", 2, 268);
    // The links take their cursor from the options mark, so the mark's cursor must be set before
    // these lines run.
    m_yesButton = makeLink(this, "YesButton", "yes", 272);
    m_noButton = makeLink(this, "NoButton", "no", 304);
    // The links point with the options mark's cursor.
    m_yesButton->setCursor(m_optionsButton->cursor());
    m_noButton->setCursor(m_optionsButton->cursor());

    // setGame() may come after these connections, so each handler checks m_game, and a click made
    // before any game is set is dropped.
    connect(m_optionsMenu, &OptionsMenu::aboutRequested, this,
            [this] { showModalWindow(ModalWindow::About); });
    connect(m_optionsMenu, &OptionsMenu::exitRequested, this, [this] {
        if (m_game)
            m_game->ExitClicked();
    });
    connect(m_fightButton, &CombatButton::clicked, this, [this] {
        if (m_game)
            m_game->FightButton();
    });
    connect(m_magicButton, &CombatButton::clicked, this, [this] {
        if (m_game)
            m_game->MagicButton();
    });
    connect(m_potionButton, &CombatButton::clicked, this, [this] {
        if (m_game)
            m_game->PotionButton();
    });
    connect(m_yesButton, &LinkLabel::clicked, this, [this] {
        if (m_game)
            m_game->YesClicked();
    });
    connect(m_noButton, &LinkLabel::clicked, this, [this] {
        if (m_game)
            m_game->NoClicked();
    });

    // Every key goes to the game first, whichever control has the focus.
    qApp->installEventFilter(this);
}

// Removes the application-wide filter installed by the constructor. qApp is checked because the
// application object may already be gone.
MainForm::~MainForm()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

// Registers the label under its object name. A second placeholder with the same name would replace
// the first in m_placeholders.
QLabel* MainForm::addPlaceholder(const char* name, QRect geometry)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->hide();
    m_placeholders.insert(label->objectName(), label);
    return label;
}

void MainForm::setGame(Game* game)
{
    m_game = game;
}

// Most anchors use only the top-left corner of a placeholder, for example HealthPic gives
// HealthBarX 158 and HealthBarY 94. The message area also gives its width and height (230 x 92).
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
    a.MapLeft = m_map->x();
    a.MapTop = m_map->y();
    return a;
}

// Without a game, nothing is painted, but the repaint still shows the last picture again.
void MainForm::paintScreen()
{
    if (m_game)
        PaintScreen(m_screen, m_game->state(), m_font);
    update();
}

void MainForm::drawMapPanel()
{
    if (m_game)
        m_map->drawMapPanel(m_game->state());
}

// The clock shows only the state's TimeLeft.
void MainForm::drawClock()
{
    if (m_game)
        m_clock->drawClock(m_game->state().TimeLeft);
}

// Needs no game, unlike the other drawing calls.
void MainForm::clearClock()
{
    m_clock->clear();
}

// The nullptr after the switch covers a value outside the enum.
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
    return nullptr;
}

// A control for which control() returns null is ignored.
void MainForm::setControlVisible(Control which, bool visible)
{
    if (QWidget* widget = control(which))
        widget->setVisible(visible);
}

// grab() renders the child widgets as well, so the panels and controls appear. The result is
// converted to the same RGB32 format as m_screen.
QImage MainForm::grabClient()
{
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// exec() blocks until the menu closes. The position is in window coordinates and is mapped to the
// screen.
void MainForm::popupOptionsMenu()
{
    m_optionsMenu->exec(mapToGlobal(OptionsMenuPosition));
}

void MainForm::showModalWindow(ModalWindow which)
{
    // Made afresh for every showing and dropped when closed.  Before the
    // main window is on screen (the title screen) the window stands alone.
    QWidget* owner = isVisible() ? this : nullptr;
    // Any value other than About shows the Instructions window.
    if (which == ModalWindow::About) {
        AboutWindow about(owner);
        about.exec();
    } else {
        InstructionsWindow instructions(owner);
        instructions.exec();
    }
}

// The window is centred before it is shown, so it first appears in its final place.
void MainForm::showCentred()
{
    CentreOnScreen(this);
    show();
}

bool MainForm::handleKey(QObject* receiver, QKeyEvent* event)
{
    // Only keys meant for this window; an open menu or dialog keeps its own.
    if (!receiver->isWidgetType() || static_cast<QWidget*>(receiver)->window() != this)
        return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Only presses reach the game, but releases are consumed too. No child control ever sees a key
    // meant for this window, even one the game does not use. Auto-repeat presses are passed on, so
    // a held key calls KeyDown() again and again.
    if (event->type() == QEvent::KeyPress) {
        const int code = GameKeyCode(event->key());
        if (code != 0 && m_game)
            m_game->KeyDown(code);
    }
    return true;
}

// Installed on the application, this filter sees the events of every object, not only this
// window's.
bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A double click also opens the menu, so a quick second click is not lost. Returning true
        // keeps the event from the label.
        if (watched == m_optionsButton) {
            popupOptionsMenu();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The window is fixed at the picture's size, so drawImage() copies it pixel for pixel.
void MainForm::paintEvent(QPaintEvent*)
{
    // Exposure shows the last painted picture again; the game is not asked.
    QPainter painter(this);
    painter.drawImage(rect(), m_screen);
}

// The release position is in window pixels and is passed as floats. The event is accepted whether
// or not a game is set.
void MainForm::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_game) {
        const QPointF at = event->position();
        m_game->MouseUp(float(at.x()), float(at.y()));
    }
    event->accept();
}

} // namespace gloam
