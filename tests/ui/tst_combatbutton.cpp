// The combat button: press, drag and release over its 60 x 25 face.
#include "ui/screen/CombatButton.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

using gloam::CombatButton;

namespace {

// One mouse action in the button's own pixels, and whether the button should
// look pressed after it.
struct Step {
    // Kind says which mouse event is sent; at is in the button's own pixels, and the fixture's
    // offset is added later.
    enum Kind { Press, Move, Release } kind;
    QPoint at;
    bool pressedAfter;
};
using Script = QList<Step>;

// These helpers keep the script rows short. A release always expects the raised face, because no
// step leaves the button held after the mouse lets go.
Step press(int x, int y, bool pressed)
{
    return {Step::Press, {x, y}, pressed};
}
Step move(int x, int y, bool pressed)
{
    return {Step::Move, {x, y}, pressed};
}
Step release(int x, int y)
{
    return {Step::Release, {x, y}, false};
}

// A strip in which every pixel differs (cell in red, position in green and
// blue), so a face from the wrong cell or shifted by a pixel shows.
QImage testStrip()
{
    // The strip is 180 by 50: three 60-pixel cells across and two 25-pixel rows down. The cell is
    // x / 60 + 3 * (y / 25), and red is 40 * cell + 20. For example, pixel (70, 30) is cell 1 + 3
    // = 4, giving red 180, green 70 and blue 30. The largest cell, 5, gives red 220, which stays
    // within 255.
    QImage strip(180, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 180; ++x)
            strip.setPixel(x, y, qRgb(40 * ((x / 60) + 3 * (y / 25)) + 20, x, y));
    return strip;
}

QImage face(int button, bool pressed)
{
    // The raised faces are in the top row and the pressed faces in the bottom one. For example,
    // face(2, true) is the 60 by 25 rectangle at (120, 25).
    return testStrip().copy(60 * button, pressed ? 25 : 0, 60, 25);
}

// The button at (20, 20) of a window with room around it on every side.
struct Fixture {
    QWidget window;
    CombatButton* button;
    QPoint offset{20, 20};

    Fixture()
    {
        // A 120 by 80 window leaves 40 pixels to the right of the button (20 + 60 = 80) and 35
        // below it (20 + 25 = 45), so moves outside it still land in the window.
        window.resize(120, 80);
        // The window is the button's parent, so the button is deleted with the fixture.
        button = new CombatButton(&window);
        button->setFaceStrip(testStrip());
        button->move(offset);
        // Deliver moves without a button too, so a hover effect would show.
        button->setMouseTracking(true);
        window.setMouseTracking(true);
        window.show();
    }
};

} // namespace

Q_DECLARE_METATYPE(Script)

class CombatButtonTest : public QObject {
    Q_OBJECT

private slots:
    void pressDragRelease_data();
    void pressDragRelease();
    void clickSeesPressedFaceAndButtonMayHideItself();
    void hiddenWhileHeld();
    void facesComeFromTheStrip_data();
    void facesComeFromTheStrip();
    void buttonPropertyRepaintsAtOnce();
    void sizeStaysFixed();
};

void CombatButtonTest::pressDragRelease_data()
{
    // The same mouseButton is used for every press and release in a row's script.
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("clicks");

    QTest::newRow("press and release inside")
        << Qt::LeftButton << Script{press(10, 10, true), release(10, 10)} << 1;
    // In a 60 by 25 face, (59, 24) is the last column and the last row, so it still counts as
    // inside.
    QTest::newRow("last column and row are inside")
        << Qt::LeftButton << Script{press(59, 24, true), release(59, 24)} << 1;
    QTest::newRow("drag out and release: no click")
        << Qt::LeftButton << Script{press(10, 10, true), move(70, 10, false), release(70, 10)} << 0;
    QTest::newRow("drag out and back in: one click")
        << Qt::LeftButton
        << Script{press(10, 10, true), move(-5, 10, false), move(30, 12, true), release(30, 12)}
        << 1;
    // y 25 is one past the last row, so moving there raises the face; the release then lands well
    // outside.
    QTest::newRow("release outside after leaving by the bottom")
        << Qt::LeftButton << Script{press(30, 20, true), move(30, 25, false), release(30, 40)} << 0;
    QTest::newRow("press outside and drag on: nothing")
        << Qt::LeftButton << Script{press(-5, -5, false), move(10, 10, false), release(10, 10)}
        << 0;
    // Together with the last-column row above, these rows expect column 0 and row 0 to count as
    // outside, while column 59 and row 24 count as inside.
    QTest::newRow("press at x 0: not pressed")
        << Qt::LeftButton << Script{press(0, 10, false), release(0, 10)} << 0;
    QTest::newRow("press at y 0: not pressed")
        << Qt::LeftButton << Script{press(10, 0, false), release(10, 0)} << 0;
    QTest::newRow("press at the edge, then move in: pressed")
        << Qt::LeftButton << Script{press(0, 10, false), move(5, 10, true), release(5, 10)} << 1;
    QTest::newRow("drag onto column 0: raised")
        << Qt::LeftButton << Script{press(10, 10, true), move(0, 10, false), release(0, 10)} << 0;
    // With mouse tracking on, these moves reach the button, but with no button held nothing may
    // press it.
    QTest::newRow("hover without a button: nothing")
        << Qt::NoButton << Script{move(10, 10, false), move(30, 12, false), move(70, 12, false)}
        << 0;
    QTest::newRow("right button works")
        << Qt::RightButton << Script{press(10, 10, true), release(10, 10)} << 1;
    // The middle button is dragged out and back in, so it must track the press exactly as the left
    // button does.
    QTest::newRow("middle button works")
        << Qt::MiddleButton
        << Script{press(10, 10, true), move(80, 10, false), move(10, 10, true), release(10, 10)}
        << 1;
}

void CombatButtonTest::pressDragRelease()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(Script, script);
    QFETCH(int, clicks);

    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QWindow* window = f.window.windowHandle();
    QSignalSpy clicked(f.button, &CombatButton::clicked);

    // After every step, both the pressed state and the shown image of face 0 are checked, so the
    // state and the picture cannot drift apart.
    for (const Step& step : script) {
        // Script points are in the button's pixels. Adding the offset turns them into window
        // coordinates, which are what the QWindow overloads of QTest expect.
        const QPoint at = f.offset + step.at;
        switch (step.kind) {
        case Step::Press:
            QTest::mousePress(window, mouseButton, {}, at);
            break;
        case Step::Move:
            QTest::mouseMove(window, at);
            break;
        case Step::Release:
            QTest::mouseRelease(window, mouseButton, {}, at);
            break;
        }
        QCOMPARE(f.button->isPressed(), step.pressedAfter);
        QCOMPARE(f.button->image(), face(0, step.pressedAfter));
    }
    // Clicks are counted only after the whole script, so a click sent early or twice shows up
    // here.
    QCOMPARE(clicked.count(), clicks);
}

void CombatButtonTest::clickSeesPressedFaceAndButtonMayHideItself()
{
    // The click runs while the face shows pressed; a button hidden by its own
    // click still comes back raised.
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Face 2 is used so that a face read from the wrong column of the strip would differ.
    f.button->setButton(2);
    bool pressedDuringClick = false;
    QImage faceDuringClick;
    // The button is the connection's context object. The lambda writes to locals by reference,
    // which stay alive through the single click below.
    connect(f.button, &CombatButton::clicked, f.button, [&] {
        pressedDuringClick = f.button->isPressed();
        faceDuringClick = f.button->image();
        f.button->hide();
    });

    // mouseClick presses and releases at the same point, so the handler runs on a release inside
    // the button.
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, f.offset + QPoint(30, 12));

    QVERIFY(pressedDuringClick);
    QCOMPARE(faceDuringClick, face(2, true));
    QVERIFY(f.button->isHidden());
    // The button was hidden from inside its own click handler, yet it must have let go of its
    // pressed state. When shown again, both its image and what it really paints must be the raised
    // face 2.
    QVERIFY(!f.button->isPressed());
    f.button->show();
    QCOMPARE(f.button->image(), face(2, false));
    // grab returns the widget's actual painting. It is converted to RGB32 so that its format
    // matches the strip's faces.
    QCOMPARE(f.button->grab().toImage().convertToFormat(QImage::Format_RGB32), face(2, false));
}

void CombatButtonTest::hiddenWhileHeld()
{
    // A button hidden while held (the game ended under the pointer) comes back raised.
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy clicked(f.button, &CombatButton::clicked);
    QWindow* window = f.window.windowHandle();
    // The press lands inside the button, and the button is hidden before the release arrives.
    QTest::mousePress(window, Qt::LeftButton, {}, f.offset + QPoint(30, 12));
    QVERIFY(f.button->isPressed());
    f.button->hide();
    QTest::mouseRelease(window, Qt::LeftButton, {}, f.offset + QPoint(30, 12));
    f.button->show();
    QVERIFY(!f.button->isPressed());
    QCOMPARE(f.button->image(), face(0, false));
    QCOMPARE(clicked.count(), 0);

    // And it works as before.
    QTest::mouseClick(window, Qt::LeftButton, {}, f.offset + QPoint(30, 12));
    QCOMPARE(clicked.count(), 1);
}

void CombatButtonTest::facesComeFromTheStrip_data()
{
    QTest::addColumn<int>("button");
    // Rows 0 to 2 are the strip's three columns.
    for (int button = 0; button <= 2; ++button)
        QTest::addRow("face %d", button) << button;
}

void CombatButtonTest::facesComeFromTheStrip()
{
    QFETCH(int, button);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.button->setButton(button);
    // The grab checks the painted widget against the expected face, not just the value image()
    // returns.
    QCOMPARE(f.button->grab().toImage().convertToFormat(QImage::Format_RGB32), face(button, false));

    QTest::mousePress(f.window.windowHandle(), Qt::LeftButton, {}, f.offset + QPoint(30, 12));
    QCOMPARE(f.button->grab().toImage().convertToFormat(QImage::Format_RGB32), face(button, true));
    // The release only returns the button to rest; nothing is checked after it.
    QTest::mouseRelease(f.window.windowHandle(), Qt::LeftButton, {}, f.offset + QPoint(30, 12));
}

void CombatButtonTest::buttonPropertyRepaintsAtOnce()
{
    CombatButton button;
    button.setFaceStrip(testStrip());
    // Reading through property() proves that "Button" is exposed to the meta-object system, with 0
    // as its starting value.
    QCOMPARE(button.property("Button").toInt(), 0);
    QCOMPARE(button.image(), face(0, false));

    QSignalSpy changed(&button, &CombatButton::buttonChanged);
    // QObject::setProperty returns true for a declared property. Setting it must repaint at once,
    // change button(), and emit buttonChanged once, carrying the new value.
    QVERIFY(button.setProperty("Button", 1));
    QCOMPARE(button.button(), 1);
    QCOMPARE(button.image(), face(1, false));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);

    // A face number off the strip shows black rather than reading past it.
    for (int outside : {3, -1, 1000000}) {
        button.setButton(outside);
        QCOMPARE(button.button(), outside);
        QImage black(60, 25, QImage::Format_RGB32);
        black.fill(Qt::black);
        QCOMPARE(button.image(), black);
    }
}

void CombatButtonTest::sizeStaysFixed()
{
    // With stretch 1 in a 400 by 200 window, the layout offers the button room to grow, but it
    // must stay 60 by 25.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new CombatButton;
    layout->addWidget(button, 1);
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->size(), QSize(60, 25));

    // Direct resizes and geometry changes are held to 60 by 25 as well.
    button->resize(100, 40);
    QCOMPARE(button->size(), QSize(60, 25));
    button->setGeometry(5, 5, 10, 10);
    QCOMPARE(button->size(), QSize(60, 25));
}

QTEST_MAIN(CombatButtonTest)
#include "tst_combatbutton.moc"
