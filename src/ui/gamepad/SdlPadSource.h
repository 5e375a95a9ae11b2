// Controllers through SDL's game-controller layer, which knows the common
// controllers by name and reports every layout in one set of button names.
// SDL lives on a thread of its own, started only when asked, so a player
// without a controller pays nothing at start-up and next to nothing after:
// it looks for a controller only when the system's input devices change,
// and reads one often only while one is plugged in.
#pragma once

#include "ui/gamepad/PadSource.h"

#include <QThread>

namespace gloam {

class SdlPadReader;

class SdlPadSource : public PadSource {
    Q_OBJECT

public:
    // searchInterval: see SdlPadReader; the program waits for device changes.
    explicit SdlPadSource(int searchInterval = 0, QObject* parent = nullptr);
    // Closes the controllers and SDL and ends the thread.
    ~SdlPadSource() override;

    void start() override;

private:
    QThread m_thread;
    int m_searchInterval;
    SdlPadReader* m_reader = nullptr;
};

} // namespace gloam
