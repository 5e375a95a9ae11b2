// The walking directions of a controller: the D-pad and the left stick, the
// stick only beyond a dead zone, so a stick resting slightly off centre
// walks nowhere.  A direction held down repeats as a held arrow key does:
// first after a pause, then steadily, each repeat marked as one.
#pragma once

#include "ui/gamepad/PadSource.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace gloam {

enum class PadDirection { Up, Down, Left, Right };

class PadDirections : public QObject {
    Q_OBJECT

public:
    // How far the stick must lean before it walks, out of 32767.
    static constexpr int DeadZone = 16000;

    // repeatDelay and repeatInterval in milliseconds; by default those of a
    // held key on the desktop.
    explicit PadDirections(QObject* parent = nullptr, int repeatDelay = -1,
                           int repeatInterval = -1);

    // D-pad buttons; other buttons are not directions and are ignored.
    void buttonPressed(PadButton button);
    void buttonReleased(PadButton button);
    void stickMoved(int x, int y);
    // Lets go of everything without a step (a controller pulled out, the
    // window left).
    void release();

    std::optional<PadDirection> held() const;

signals:
    // A step: a fresh press, or autoRepeat while the direction stays held.
    void stepped(PadDirection direction, bool autoRepeat);

private:
    void update();

    std::optional<PadDirection> m_dpad;
    std::optional<PadDirection> m_stick;
    std::optional<PadDirection> m_current;
    QTimer m_repeat;
    int m_repeatDelay;
    int m_repeatInterval;
};

} // namespace gloam
