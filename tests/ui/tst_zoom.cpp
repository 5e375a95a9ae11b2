// The window's sizes: the zoom chosen for a screen, the pixel rule (every
// pixel of the picture repeated k x k times), clicks mapped back to the
// picture's pixels, the size keys and menu, the setting, and full screen.
#include "GameRig.h"

#include "ui/TestPictures.h"
#include "ui/WindowSize.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/screen/CombatButton.h"
#include "ui/screen/MainForm.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/screen/ScreenPainter.h"
#include "ui/windows/AboutWindow.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace gloam;
using namespace gloam::testing;

namespace {

constexpr QSize Picture(ScreenWidth, ScreenHeight);

QImage grabbed(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A fight with every control of the window on show.
void showEverything(Rig& rig)
{
    rig.standStill(2, 3);
    rig.fight();
    for (Control c : {Control::Map, Control::YesButton, Control::NoButton})
        rig.form.setControlVisible(c, true);
    rig.form.drawMapPanel(rig.state());
    rig.form.drawClock(rig.state().TimeLeft);
    rig.form.paintScreen(rig.state());
}

// The device pixel at the far corner of a picture pixel's block.
QPoint lastPixelOf(QPoint designPixel, int zoom)
{
    return designPixel * zoom + QPoint(zoom - 1, zoom - 1);
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void zoomForScreen_data();
    void zoomForScreen();
    void everyPixelRepeated_data();
    void everyPixelRepeated();
    void clicksMapBack_data();
    void clicksMapBack();
    void keysMenuAndSetting();
    void fullScreen();
};

void ZoomTest::zoomForScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("decoration");
    QTest::addColumn<int>("firstStart");
    QTest::addColumn<int>("largest");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize() << 2 << 4;
    QTest::newRow("1920 x 1050 under a title bar") << QSize(1920, 1050) << QSize(0, 37) << 2 << 3;
    QTest::newRow("2560 x 1440") << QSize(2560, 1440) << QSize() << 3 << 5;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << QSize() << 4 << 8;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QSize() << 1 << 3;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize() << 1 << 2;
    QTest::newRow("800 x 600") << QSize(800, 600) << QSize() << 1 << 2;
    QTest::newRow("smaller than the picture") << QSize(300, 200) << QSize() << 1 << 1;
    QTest::newRow("no screen") << QSize() << QSize() << 1 << 1;
}

void ZoomTest::zoomForScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, decoration);
    QFETCH(int, firstStart);
    QFETCH(int, largest);
    QCOMPARE(FirstStartZoom(Picture, available, decoration), firstStart);
    QCOMPARE(LargestFittingZoom(Picture, available, decoration), largest);
}

void ZoomTest::everyPixelRepeated_data()
{
    QTest::addColumn<int>("zoom");
    for (const int zoom : {1, 2, 3})
        QTest::addRow("%dx", zoom) << zoom;
}

// At zoom k the window, with every control on show, is its 1x picture with
// each pixel repeated k x k times.
void ZoomTest::everyPixelRepeated()
{
    QFETCH(int, zoom);
    Rig rig;
    showEverything(rig);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    const QImage design = grabbed(rig.form);
    QCOMPARE(design.size(), Picture * int(design.devicePixelRatio()));

    rig.form.setWindowZoom(zoom);
    QCOMPARE(rig.form.size(), Picture * zoom);
    const QImage shown = grabbed(rig.form);
    QVERIFY(shown == enlarged(design, zoom));
    // The anchors the game draws at stay those of the picture.
    QCOMPARE(rig.form.anchors().MapLeft, 8);
    QCOMPARE(rig.form.anchors().MapTop, 168);
}

void ZoomTest::clicksMapBack_data()
{
    QTest::addColumn<int>("zoom");
    for (const int zoom : {1, 2, 3})
        QTest::addRow("%dx", zoom) << zoom;
}

// Each k x k block of the window answers as its picture pixel does, to its
// last device pixel.
void ZoomTest::clicksMapBack()
{
    QFETCH(int, zoom);
    Rig rig;
    showEverything(rig);
    rig.form.setWindowZoom(zoom);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));

    // The picture: the compass and everything the game reads by position.
    QSignalSpy released(&rig.form, &MainForm::mouseReleased);
    for (const QPoint at : {QPoint(47, 170), QPoint(86, 207), QPoint(0, 1), QPoint(333, 262)}) {
        rig.click(lastPixelOf(at, zoom));
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.takeLast().at(0).toPointF(), QPointF(at));
    }

    // The combat buttons: the face's left column is outside, the next inside.
    QSignalSpy fight(&rig.form, &MainForm::fightClicked);
    rig.click(lastPixelOf({136, 130}, zoom));
    QCOMPARE(fight.count(), 0);
    rig.click(lastPixelOf({137, 130}, zoom));
    QCOMPARE(fight.count(), 1);

    // The answers, to the last pixel of their boxes.
    QSignalSpy no(&rig.form, &MainForm::noClicked);
    rig.click(lastPixelOf({304 + 19, 236 + 13}, zoom));
    QCOMPARE(no.count(), 1);

    // Windows that open over the game are kept on the screen, which is
    // 800 x 800 in the tests: the rest is read where 2x is the largest.
    if (zoom > 2)
        return;

    // The options mark opens the menu under it, at the picture's (310, 23).
    WindowCloser closer;
    rig.click(lastPixelOf({329, 22}, zoom), Qt::RightButton);
    QTRY_VERIFY(!closer.seen.isEmpty());
    QCOMPARE(closer.seen, QString("gloam::OptionsMenu"));
    // Qt keeps a menu on the screen: one that would pass its right edge
    // stands against it.
    const QPoint under = rig.form.mapToGlobal(QPoint(310, 23) * zoom);
    const int right = rig.form.screen()->availableGeometry().right();
    const int width = rig.form.optionsMenu()->width();
    QCOMPARE(closer.where, QPoint(std::min(under.x(), right + 1 - width), under.y()));

    // A window opened from the game takes its zoom; its links map back too.
    AboutWindow about(&rig.form, [](const QString&) { return true; });
    QCOMPARE(about.size(), QSize(320, 292) * zoom);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QSignalSpy closed(about.findChild<LinkLabel*>("CloseButton"), &LinkLabel::clicked);
    QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, lastPixelOf({312, 288}, zoom));
    QCOMPARE(closed.count(), 1);
}

// Ctrl+Plus (or Ctrl+=), Ctrl+Minus and Ctrl+0 step through the sizes that
// fit the screen, the "Size" submenu offers them, and the choice is kept.
void ZoomTest::keysMenuAndSetting()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("gloamreach.conf"), QSettings::IniFormat);
    MainForm form;
    WindowSize size(form, &settings);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // The test screen is 800 x 800: the first start takes 1x, 2x fits.
    QCOMPARE(size.zoom(), 1);
    QCOMPARE(size.largestZoom(), 2);
    size.zoomIn();
    QCOMPARE(size.zoom(), 2);
    QCOMPARE(form.size(), Picture * 2);
    size.zoomIn();
    QCOMPARE(size.zoom(), 2);
    size.zoomOut();
    QCOMPARE(size.zoom(), 1);
    size.zoomIn();
    QCOMPARE(settings.value("zoom").toInt(), 2);
    size.setZoom(1);
    QCOMPARE(size.zoom(), 1);
    QCOMPARE(form.size(), Picture);

    // The keys reach the size through the main window's key table, once
    // each: Ctrl+= is Ctrl+Plus without the shift key.
    {
        Rig rig;
        WindowSize& keyed = rig.window.windowSize();
        rig.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&rig.form));
        keyed.setZoom(1);
        QTest::keyClick(&rig.form, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(keyed.zoom(), 2);
        QTest::keyClick(&rig.form, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(keyed.zoom(), 1);
        QTest::keyClick(&rig.form, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(keyed.zoom(), 2);
        QTest::keyClick(&rig.form, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(keyed.zoom(), 1);
    }

    // About first and Exit last; the sizes in a submenu between them.
    const QList<QAction*> items = form.optionsMenu()->actions();
    QCOMPARE(items.first(), form.optionsMenu()->aboutAction());
    QCOMPARE(items.last(), form.optionsMenu()->exitAction());
    QVERIFY(items.contains(size.sizeMenu()->menuAction()));
    QVERIFY(items.contains(size.fullScreenAction()));
    emit size.sizeMenu()->aboutToShow();
    const QList<QAction*> sizes = size.sizeMenu()->actions();
    QCOMPARE(sizes.size(), 2);
    QCOMPARE(sizes[1]->text(), QString("&2\u00d7  (668 \u00d7 526)"));
    QVERIFY(sizes[0]->isChecked());
    sizes[1]->trigger();
    QCOMPARE(size.zoom(), 2);

    // The next start comes back at the kept size; a size past the screen
    // is brought down to the largest that fits.
    MainForm again;
    WindowSize remembered(again, &settings);
    QCOMPARE(remembered.zoom(), 2);
    QCOMPARE(again.size(), Picture * 2);
    settings.setValue("zoom", 9);
    MainForm third;
    const WindowSize clamped(third, &settings);
    QCOMPARE(clamped.zoom(), 2);
}

// F11 shows the picture at the largest whole zoom that fits the screen,
// centred on black; F11 or Escape bring the window back.
void ZoomTest::fullScreen()
{
    Rig rig;
    showEverything(rig);
    QVERIFY(QTest::qWaitForWindowActive(&rig.form));
    const QImage design = grabbed(rig.form);
    WindowSize& size = rig.window.windowSize();

    for (const Qt::Key leave : {Qt::Key_F11, Qt::Key_Escape}) {
        QTest::keyClick(&rig.form, Qt::Key_F11);
        QVERIFY(size.isFullScreen());
        const QSize screen = rig.form.screen()->geometry().size();
        QTRY_COMPARE(rig.form.size(), screen);
        QCOMPARE(rig.form.zoom(), LargestFittingZoom(Picture, screen));
        QCOMPARE(rig.form.zoom(), 2);
        const QPoint origin((screen.width() - 668) / 2, (screen.height() - 526) / 2);
        QCOMPARE(rig.form.frameOrigin(), origin);
        const QImage shown = grabbed(rig.form);
        QVERIFY(shown.copy(QRect(origin, Picture * 2)) == enlarged(design, 2));
        QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1), qRgb(0, 0, 0));

        // Clicks are read in the picture, wherever it stands.
        QSignalSpy released(&rig.form, &MainForm::mouseReleased);
        rig.click(origin + lastPixelOf({47, 170}, 2));
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.takeLast().at(0).toPointF(), QPointF(47, 170));
        rig.click(QPoint(2, 2));
        QCOMPARE(released.count(), 0);

        QTest::keyClick(&rig.form, leave);
        QVERIFY(!size.isFullScreen());
        QTRY_COMPARE(rig.form.size(), Picture);
        QCOMPARE(rig.form.zoom(), 1);
        QCOMPARE(rig.form.frameOrigin(), QPoint());
    }
}

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
