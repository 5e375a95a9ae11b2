// The part of the SDL controller source that runs on SDL's thread: it starts
// SDL's game-controller layer there, opens each controller as it is plugged
// in, and reads SDL's events on a timer, reporting them by signals.
#pragma once

#include "ui/gamepad/PadSource.h"

#include <QObject>
#include <QTimer>

#include <map>

struct _SDL_GameController;

namespace gloam {

class SdlPadReader : public QObject {
    Q_OBJECT

public:
    // How often SDL is read, in milliseconds, without and with a controller.
    static constexpr int SearchInterval = 250;
    static constexpr int ReadInterval = 8;

    explicit SdlPadReader(QObject* parent = nullptr);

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

    QTimer* m_timer = nullptr;
    bool m_running = false;
    // Open controllers by SDL's instance id.
    std::map<int, _SDL_GameController*> m_controllers;
    int m_stickX = 0;
    int m_stickY = 0;
};

} // namespace gloam
