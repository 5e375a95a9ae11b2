// The automatic pause: the game is paused when its main window is minimised
// or another program takes the keyboard, and goes on when the player comes
// back.  The game's own windows (About, Instructions, the score windows, the
// seed entry) and its menus keep the keyboard in the program, so opening them
// pauses nothing: the clock runs on there.  The setting "autoPause" (on by
// default) switches it off.
#pragma once

#include <QObject>

class QWidget;
class QWindow;

namespace gloam {

// The settings key, read afresh each time the window goes to the background.
inline constexpr const char* AutoPauseKey = "autoPause";

class AutoPause : public QObject {
    Q_OBJECT

public:
    // Watches window (the main window) and the program's keyboard focus.
    explicit AutoPause(QWidget& window, QObject* parent = nullptr);

    // Whether the window is minimised or no window of the program has the
    // keyboard, as last seen.
    bool inBackground() const { return m_minimised || !m_focused; }

    // Another window of the program, or none, has the keyboard now.
    void focusWindowChanged(QWindow* window);

signals:
    // The window went to the background (and the setting allows a pause).
    void pauseWanted();
    // The window is back: neither minimised nor without the keyboard.
    void resumeWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update(bool wasInBackground);

    QWidget& m_window;
    bool m_minimised = false;
    bool m_focused = true;
};

// Whether the settings allow the automatic pause.
bool autoPauseEnabled();

} // namespace gloam
