// The main window: the whole game on one fixed 334 x 263 picture, with the
// clock, the map panel, the combat buttons, the yes/no links and the options
// mark on it.  It draws the game state and hands every key, click and tick to
// the game; it holds no rule of its own.
#pragma once

#include "core/GameState.h"
#include "core/GameView.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QWidget>

class QLabel;

namespace gloam {

class ClockPanel;
class CombatButton;
class Game;
class LinkLabel;
class MapPanel;
class OptionsMenu;

// The key code the game knows for a Qt key (arrows 37..40, F 70, M 77,
// P 80), or 0 for a key the game does not use.
int GameKeyCode(int qtKey);

class MainForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 334;
    static constexpr int ClientHeight = 263;
    // Where the options menu opens, under the options mark.
    static constexpr QPoint OptionsMenuPosition{310, 23};

    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // The game that receives this window's input and whose state it draws.
    void setGame(Game* game);
    Game* game() const { return m_game; }

    // Where the painting draws, read from the hidden placeholders.
    ScreenAnchors anchors() const;

    // Redraws the whole picture from the game state and shows it.
    void paintScreen();
    void drawMapPanel();
    void drawClock();
    void clearClock();
    void setControlVisible(Control control, bool visible);
    QWidget* control(Control control) const;

    // The picture as last painted (what the window shows, panels excluded).
    const QImage& screenImage() const { return m_screen; }
    // The picture with the visible panels and controls on it, as on screen.
    QImage grabClient();

    OptionsMenu* optionsMenu() const { return m_optionsMenu; }
    // Opens the options menu under the mark; returns when it has closed.
    void popupOptionsMenu();

    // Shows a new About or Instructions window and waits until it is closed.
    void showModalWindow(ModalWindow window);

    // Centres the window on its screen and shows it.
    void showCentred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* addPlaceholder(const char* name, QRect geometry);
    bool handleKey(QObject* receiver, QKeyEvent* event);

    Game* m_game = nullptr;
    QFont m_font;
    QImage m_screen;
    QHash<QString, QLabel*> m_placeholders;
    ClockPanel* m_clock;
    MapPanel* m_map;
    QLabel* m_optionsButton;
    OptionsMenu* m_optionsMenu;
    CombatButton* m_fightButton;
    CombatButton* m_magicButton;
    CombatButton* m_potionButton;
    LinkLabel* m_yesButton;
    LinkLabel* m_noButton;
};

} // namespace gloam
