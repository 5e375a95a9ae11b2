// Where a game controller's input comes from: the buttons and the left stick
// of whichever controller is plugged in, in the common layout's names (A at
// the bottom of the four face buttons, B to its right, X to its left, Y at
// the top), whatever the maker prints on them.
#pragma once

#include <QObject>

namespace gloam {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

class PadSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Begins listening for controllers; until then nothing is reported and
    // nothing is spent.
    virtual void start() = 0;

signals:
    // A controller was plugged in (or was there when listening began).
    void controllerAdded();
    // The last controller was pulled out.
    void controllerRemoved();
    void buttonPressed(PadButton button);
    void buttonReleased(PadButton button);
    // The left stick, each axis from -32768 to 32767 (right and down positive).
    void stickMoved(int x, int y);
};

} // namespace gloam
