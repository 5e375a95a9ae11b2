// The main window: the whole game on one fixed 334 x 263 picture, with the
// clock, the map panel, the combat buttons, the yes/no links and the options
// mark on it.  It draws a game state it is handed and reports every key and
// click by a signal; it holds no rule of its own and knows no game.
#pragma once

#include "core/GameView.h"
#include "data/GameState.h"
#include "ui/screen/PauseCard.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;

namespace gloam {

class Announcer;
class ClockPanel;
class CombatButton;
class LinkLabel;
class MapPanel;
class OptionsMenu;

class MainForm : public QWidget {
    Q_OBJECT

public:
    // Where the options menu opens, under the options mark.
    static constexpr QPoint OptionsMenuPosition{310, 23};

    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // Where the painting draws, read from the hidden placeholders.
    ScreenAnchors anchors() const;

    // Redraws the whole picture from state and shows it; a paused game's
    // card says pauseText.
    void paintScreen(const GameState& state, const PauseCardText& pauseText = {});
    void drawMapPanel(const GameState& state);
    // "High-contrast marks" on the map, from the next draw.
    void setHighContrastMarks(bool on);
    void drawClock(int timeLeft);
    void clearClock();
    void setControlVisible(Control control, bool visible);
    QWidget* control(Control control) const;
    // The time the clock last showed, or nothing when it shows its bare
    // plate: what a window showing something else for a while puts back.
    std::optional<int> clockShown() const { return m_clockShown; }
    // While text is not empty, every picture painted wears it on the replay
    // mark (ui/screen/ReplayMark.h); set before painting.
    void setReplayMark(const QString& text) { m_replayMark = text; }
    const QString& replayMark() const { return m_replayMark; }

    // The picture as last painted (what the window shows, panels excluded).
    const QImage& screenImage() const { return m_screen; }

    OptionsMenu* optionsMenu() const { return m_optionsMenu; }
    // What a screen reader is told of the window.
    Announcer* announcer() const { return m_announcer; }
    // Opens the options menu under the mark; returns when it has closed.
    // Opened from the keyboard, its default item is lit at once, so Enter
    // chooses it and the arrow keys move on from it.
    void popupOptionsMenu(bool byKeyboard = false);

    // Shows a new About or Instructions window and waits until it is closed.
    void showModalWindow(ModalWindow window);

    // Centres the window on its screen and shows it.
    void showCentred();

    // The zoom: each pixel of the picture shows as zoom x zoom pixels.
    int zoom() const { return m_zoom; }
    // The window's size outside full screen: zoom times the picture's, fixed.
    int windowZoom() const { return m_windowZoom; }
    void setWindowZoom(int zoom);
    // Full screen shows the picture at the largest whole zoom that fits,
    // centred on black; leaving it brings back the window's own size.
    void setFullScreen(bool on);
    // Where the enlarged picture starts inside the window.
    QPoint frameOrigin() const { return m_origin; }

signals:
    // Every key pressed while this window has the keyboard and no menu or
    // dialog is open (key is a Qt::Key); autoRepeat for the repeats of a
    // key held down.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // A mouse button released over the picture, any button.
    void mouseReleased(QPointF position);
    void fightClicked();
    void magicClicked();
    void potionClicked();
    void yesClicked();
    void noClicked();
    void exitRequested();
    // The close box (or anything else closing the window).
    void closeRequested();
    // The window went into or out of full screen, also by the window system.
    void fullScreenChanged(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Picks the zoom and origin for the window's state and size and puts
    // every control at its place in the enlarged picture.
    void layoutFrame();

    QLabel* addPlaceholder(const char* name, QRect geometry);
    bool handleKey(QObject* receiver, QKeyEvent* event);
    // Once another window of the game has gone (a dialog, a menu, a message),
    // the keys come back here, with or without a window manager to say so.
    void windowHidden(QObject* window);
    void takeKeyboardBack();

    int m_zoom = 1;
    int m_windowZoom = 1;
    QPoint m_origin;
    bool m_fullScreen = false;
    QFont m_font;
    QImage m_screen;
    QHash<QString, QLabel*> m_placeholders;
    ClockPanel* m_clock;
    std::optional<int> m_clockShown;
    QString m_replayMark;
    MapPanel* m_map;
    QLabel* m_optionsButton;
    OptionsMenu* m_optionsMenu;
    CombatButton* m_fightButton;
    CombatButton* m_magicButton;
    CombatButton* m_potionButton;
    LinkLabel* m_yesButton;
    LinkLabel* m_noButton;
    Announcer* m_announcer;
};

} // namespace gloam
