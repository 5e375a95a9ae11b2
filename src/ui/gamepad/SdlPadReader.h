// The part of the SDL controller source that runs on SDL's thread: it starts
// SDL's game-controller layer there, opens each controller as it is plugged
// in, and reads SDL's events on a timer, reporting them by signals.  With no
// controller plugged in it does not read at all until the system's input
// devices change (a file appears or goes in /dev/input), then looks for a
// few seconds while the new device settles.
#pragma once

#include "ui/gamepad/PadSource.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <map>

struct _SDL_GameController;

namespace gloam {

struct SdlLibrary;

class SdlPadReader : public QObject {
    Q_OBJECT

public:
    // How often SDL is read, in milliseconds: with a controller, once a
    // frame at 60 frames a second; for a while after a device changed.
    static constexpr int ReadInterval = 16;
    static constexpr int SettleInterval = 250;
    static constexpr int SettleTime = 5000;

    // searchInterval, when above 0, also looks for controllers that often
    // without a device change (SDL's virtual controllers make none).
    explicit SdlPadReader(int searchInterval = 0, QObject* parent = nullptr);

    // Both run on the reader's thread.
    void begin();
    void finish();

signals:
    void controllerAdded();
    void controllerRemoved();
    void buttonPressed(gloam::PadButton button);
    void buttonReleased(gloam::PadButton button);
    void stickMoved(int x, int y);

private:
    void read();
    // Reads for a while from now, as a device may have come or gone.
    void settle();
    void scheduleRead();

    int m_searchInterval;
    const SdlLibrary* m_sdl = nullptr;
    QTimer* m_timer = nullptr;
    QDeadlineTimer m_settling;
    bool m_running = false;
    // Open controllers by SDL's instance id.
    std::map<int, _SDL_GameController*> m_controllers;
    int m_stickX = 0;
    int m_stickY = 0;
};

} // namespace gloam
