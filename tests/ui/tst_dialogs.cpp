// The About, Instructions and Keys windows, their links and the options menu.
#include "ReaderView.h"
#include "ui/PlayerKeys.h"
#include "ui/TestPictures.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/HandCursor.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/InstructionsWindow.h"
#include "ui/windows/KeysWindow.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <xcb/xcb.h>

using namespace gloam;
using namespace gloam::testing;

namespace {

// A label's text colour is read from the WindowText role of its palette.
QColor textColor(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// Whether the label's text, wrapped as the label wraps it, fits its box.
bool fitsItsBox(const QLabel* label)
{
    // boundingRect is given the label's size, word wrap and the label's alignment, so it wraps the
    // text the way the label does. The text fits if the result is no wider and no taller than the
    // label.
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(QPoint(0, 0), label->size()),
                          Qt::TextWordWrap | int(label->alignment()), label->text());
    return needed.width() <= label->width() && needed.height() <= label->height();
}

// The About window gets an opener that records each target and reports success. Any other name
// gives an Instructions window. The opened list must outlive the window.
std::unique_ptr<QDialog> makeWindow(const QString& which, QStringList* opened)
{
    if (which == QLatin1String("about"))
        return std::make_unique<AboutWindow>(nullptr, [opened](const QString& target) {
            opened->append(target);
            return true;
        });
    return std::make_unique<InstructionsWindow>();
}

// A key the player has held down since before the window opened: only its
// repeats arrive.
void holdKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Repeats go to the focused widget, where real key events would arrive, or to the window when
    // nothing has focus. All five are sent with autorepeat set, and no first press comes before
    // them.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(target, &held);
    }
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void aboutWindowLayout();
    void aboutLinksOpenTheirAddresses();
    void aboutLinkFailureIsShown();
    void instructionsWindowLayout();
    void windowsCloseAndReturn_data();
    void windowsCloseAndReturn();
    void heldKeysCloseNothing_data();
    void heldKeysCloseNothing();
    void linkClicks_data();
    void linkClicks();
    void linkStyle();
    void optionsMenu();
    void optionsMenuItemsAndKeys();
    void crispAtEveryScale_data();
    void crispAtEveryScale();
    void menuLayoutIsTheDesignEnlarged_data();
    void menuLayoutIsTheDesignEnlarged();
    void keyRowIsSpokenAsALine_data();
    void keyRowIsSpokenAsALine();
    void keysWindowIsReadRowByRow();
};

void DialogsTest::aboutWindowLayout()
{
    AboutWindow about;
    QCOMPARE(about.size(), QSize(320, 292));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.windowTitle(), QString("About Gloamreach..."));
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    const auto* version = about.findChild<QLabel*>("VersionLabel");
    QVERIFY(version);
    QCOMPARE(version->text(), QString("version 1.0"));
    QCOMPARE(version->geometry(), QRect(192, 64, 65, 17));
    QCOMPARE(textColor(version), QColor(224, 224, 224));
    QVERIFY(version->alignment() & Qt::AlignRight);

    const auto* art = about.findChild<QLabel*>("Image1");
    QVERIFY(art);
    QCOMPARE(art->geometry(), QRect(0, 0, 320, 200));
    QCOMPARE(art->pixmap().size(), QSize(320, 200));

    const auto* credit = about.findChild<QLabel*>("Label1");
    QVERIFY(credit);
    QCOMPARE(credit->geometry(), QRect(8, 208, 305, 49));
    QVERIFY(!credit->text().isEmpty());
    QVERIFY2(fitsItsBox(credit), qPrintable(credit->text()));

    // Each link's expected box, colour and underline are listed here and checked in the loop
    // below.
    struct Expected {
        const char* name;
        QRect geometry;
        QColor color;
        bool underlined;
    };
    const Expected links[] = {
        {"WebLink", {24, 256, 193, 17}, {128, 128, 128}, true},
        {"EMailLink", {24, 272, 193, 17}, {128, 128, 128}, true},
        {"CloseButton", {280, 272, 33, 17}, {192, 192, 192}, false},
    };
    for (const Expected& expected : links) {
        const auto* link = about.findChild<LinkLabel*>(expected.name);
        QVERIFY2(link, expected.name);
        QCOMPARE(link->geometry(), expected.geometry);
        QCOMPARE(textColor(link), expected.color);
        QCOMPARE(link->isUnderlined(), expected.underlined);
        // Cursors are compared by shape, since that is all handCursor can be told apart by here.
        QCOMPARE(link->cursor().shape(), handCursor().shape());
        QVERIFY2(fitsItsBox(link), expected.name);
    }
    QCOMPARE(about.findChild<LinkLabel*>("CloseButton")->text(), QString("close"));
}

void DialogsTest::aboutLinksOpenTheirAddresses()
{
    QStringList opened;
    // The opener records targets instead of launching anything.
    auto about = makeWindow("about", &opened);
    const auto* web = about->findChild<LinkLabel*>("WebLink");
    const auto* mail = about->findChild<LinkLabel*>("EMailLink");

    // The links are looked up again without const, which mouseClick needs.
    QTest::mouseClick(about->findChild<LinkLabel*>("WebLink"), Qt::LeftButton);
    QTest::mouseClick(about->findChild<LinkLabel*>("EMailLink"), Qt::LeftButton);

    // The mail link opens a new message to the address it shows.
    QCOMPARE(opened, (QStringList{web->text(), "mailto:" + mail->text()}));
    QVERIFY(web->text().startsWith("https://"));
    QVERIFY(mail->text().contains('@'));
    QVERIFY(!mail->text().startsWith("mailto:"));
}

void DialogsTest::aboutLinkFailureIsShown()
{
    // A link the desktop cannot open says so in the window, and a later success clears it.
    bool canOpen = false;
    QStringList opened;
    // canOpen is captured by reference, so changing it later changes what the opener reports.
    AboutWindow about(nullptr, [&](const QString& target) {
        opened.append(target);
        return canOpen;
    });
    auto* web = about.findChild<LinkLabel*>("WebLink");
    auto* mail = about.findChild<LinkLabel*>("EMailLink");
    QVERIFY(about.linkStatus().isEmpty());

    // Only the left button follows a link.
    QTest::mouseClick(web, Qt::RightButton);
    QTest::mouseClick(mail, Qt::MiddleButton);
    QVERIFY(opened.isEmpty());

    // Each failure replaces the status line. The mail failure's message takes the place of the web
    // failure's.
    QTest::mouseClick(web, Qt::LeftButton);
    QCOMPARE(about.linkStatus(), QString("No web browser could open the page."));
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(about.linkStatus(), QString("No mail program could open the address."));
    const auto* line = about.findChild<QLabel*>("LinkStatus");
    QVERIFY(line && !line->isHidden());
    QVERIFY2(fitsItsBox(line), qPrintable(line->text()));

    // Three targets were recorded: two failures and this success. The right and middle clicks
    // added none.
    canOpen = true;
    QTest::mouseClick(web, Qt::LeftButton);
    QVERIFY(about.linkStatus().isEmpty());
    QCOMPARE(opened.size(), 3);
}

void DialogsTest::instructionsWindowLayout()
{
    InstructionsWindow instructions;
    QCOMPARE(instructions.size(), QSize(319, 284));
    QCOMPARE(instructions.minimumSize(), instructions.maximumSize());
    QCOMPARE(instructions.windowTitle(), QString("Instructions"));

    // The arrays are indexed by paragraph, matching the labels Label0 and Label1.
    const QRect boxes[] = {{8, 88, 305, 89}, {8, 184, 305, 73}};
    const QString starts[] = {"    Gloamreach was designed", "    To play Gloamreach, navigate"};
    const QString ends[] = {"help you in your journeys.", "Experiment, and have fun!"};
    for (int i = 0; i < 2; ++i) {
        const auto* paragraph = instructions.findChild<QLabel*>(QString("Label%1").arg(i));
        QVERIFY(paragraph);
        QCOMPARE(paragraph->geometry(), boxes[i]);
        QCOMPARE(textColor(paragraph), QColor(224, 224, 224));
        QVERIFY(paragraph->wordWrap());
        QVERIFY(paragraph->text().startsWith(starts[i]));
        QVERIFY(paragraph->text().endsWith(ends[i]));
        QVERIFY2(fitsItsBox(paragraph), qPrintable(paragraph->text()));
    }
    // Sentences are parted by two blanks, and the leading blanks are kept.
    QVERIFY(InstructionsWindow::FirstParagraph.contains("minutes.  You are trapped"));
    QVERIFY(InstructionsWindow::SecondParagraph.contains("equipment...  you'll have"));

    const auto* close = instructions.findChild<LinkLabel*>("CloseButton");
    QVERIFY(close);
    QCOMPARE(close->geometry(), QRect(280, 264, 33, 17));
    QCOMPARE(close->text(), QString("close"));
    QCOMPARE(textColor(close), QColor(255, 255, 255));
    QVERIFY(close->isUnderlined());
    QVERIFY(close->alignment() & Qt::AlignRight);
}

void DialogsTest::windowsCloseAndReturn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("how");
    // This gives two windows times six ways of closing, twelve rows in all.
    for (const char* window : {"about", "instructions"})
        for (const char* how : {"close link", "title-bar close", "Enter", "keypad Enter", "Escape",
                                "window destroyed"})
            QTest::addRow("%s, %s", window, how) << QString(window) << QString(how);
}

void DialogsTest::windowsCloseAndReturn()
{
    QFETCH(QString, window);
    QFETCH(QString, how);

    QStringList opened;
    auto dialog = makeWindow(window, &opened);
    bool wasModal = false;
    // A zero timer fires only once exec has started its event loop. Each action therefore happens
    // while the window runs modally, and the modality check is taken at that moment.
    QTimer::singleShot(0, dialog.get(), [&] {
        wasModal = dialog->isModal() && dialog->isVisible();
        if (how == "title-bar close") {
            // A QCloseEvent sent to the native window stands for the title bar's close button.
            QCloseEvent close;
            QCoreApplication::sendEvent(dialog->windowHandle(), &close);
        } else if (how == "close link") {
            QTest::mouseClick(dialog->findChild<LinkLabel*>("CloseButton"), Qt::LeftButton);
        } else if (how == "Enter") {
            QTest::keyClick(dialog.get(), Qt::Key_Return);
        } else if (how == "keypad Enter") {
            QTest::keyClick(dialog.get(), Qt::Key_Enter, Qt::KeypadModifier);
        } else if (how == "Escape") {
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else {
            // Another program destroys the window's X window: the window
            // system tells so, and nothing asks the window to close.
            xcb_destroy_notify_event_t destroyed{};
            destroyed.response_type = XCB_DESTROY_NOTIFY;
            // Both fields name the dialog's own native window. The event goes through the
            // dispatcher's native filter, as an event from the display connection would.
            destroyed.event = destroyed.window = xcb_window_t(dialog->internalWinId());
            qintptr result = 0;
            QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t",
                                                                    &destroyed, &result);
        }
    });
    // A safety net so a window that fails to close fails the test, not hangs it.
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(42); });

    const int result = dialog->exec();
    QVERIFY(wasModal);
    // Every way of closing must end as Rejected, with no link opened on the way.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QVERIFY(opened.isEmpty());
}

void DialogsTest::heldKeysCloseNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // This gives three windows times four keys, twelve rows in all.
    for (const char* window : {"about", "instructions", "options menu"}) {
        QTest::addRow("%s, Enter", window) << QString(window) << int(Qt::Key_Return) << 0;
        QTest::addRow("%s, keypad Enter", window)
            << QString(window) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::addRow("%s, Escape", window) << QString(window) << int(Qt::Key_Escape) << 0;
        QTest::addRow("%s, Space", window) << QString(window) << int(Qt::Key_Space) << 0;
    }
}

void DialogsTest::heldKeysCloseNothing()
{
    // A held key's repeats never close a window or choose an item; the next
    // fresh press does.
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto held = Qt::Key(key);
    const auto mods = Qt::KeyboardModifiers(modifiers);

    if (window == "options menu") {
        OptionsMenu menu;
        QSignalSpy about(&menu, &OptionsMenu::aboutRequested);
        bool stayedOpen = false;
        QTimer::singleShot(0, &menu, [&] {
            // Down highlights an item first, so a held Enter or Space would have something to
            // choose. The About signal must still not fire.
            QTest::keyClick(&menu, Qt::Key_Down);
            holdKey(&menu, held, mods);
            stayedOpen = menu.isVisible();
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        QTimer::singleShot(5000, &menu, [&] { menu.close(); });
        // Only the fresh Escape ends the menu, so exec returns no action.
        QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
        QVERIFY(stayedOpen);
        QCOMPARE(about.count(), 0);
        return;
    }

    QStringList opened;
    auto dialog = makeWindow(window, &opened);
    bool stayedOpen = false;
    // The window must still be visible after the held repeats. Then a fresh Escape must close it
    // as Rejected.
    QTimer::singleShot(0, dialog.get(), [&] {
        holdKey(dialog.get(), held, mods);
        stayedOpen = dialog->isVisible();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(42); });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QVERIFY(stayedOpen);
    QVERIFY(opened.isEmpty());
}

void DialogsTest::linkClicks_data()
{
    // Points are in window coordinates, and the link covers (0, 0) to (19, 13).
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("press and release on it")
        << QPoint(10, 7) << QPoint(10, 7) << 1 << Qt::LeftButton;
    QTest::newRow("released after leaving")
        << QPoint(10, 7) << QPoint(10, 30) << 0 << Qt::LeftButton;
    QTest::newRow("dragged off and back") << QPoint(10, 7) << QPoint(19, 13) << 1 << Qt::LeftButton;
    // A link answers the left button only: a right click on "no" must not end the game.
    QTest::newRow("right button") << QPoint(10, 7) << QPoint(10, 7) << 0 << Qt::RightButton;
    QTest::newRow("middle button") << QPoint(10, 7) << QPoint(10, 7) << 0 << Qt::MiddleButton;
}

void DialogsTest::linkClicks()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    QFETCH(Qt::MouseButton, button);

    QWidget window;
    window.resize(60, 60);
    auto* link = new LinkLabel("yes", &window);
    link->setGeometry(0, 0, 20, 14);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(link, &LinkLabel::clicked);

    QTest::mousePress(window.windowHandle(), button, {}, pressAt);
    // Every row moves to (40, 40), outside the link, between press and release. So a release back
    // on the link must still click, and (19, 13) is its last pixel.
    QTest::mouseMove(window.windowHandle(), QPoint(40, 40));
    QTest::mouseRelease(window.windowHandle(), button, {}, releaseAt);
    QCOMPARE(clicked.count(), clicks);
}

void DialogsTest::linkStyle()
{
    // A LinkLabel made with only its text must show the default link style.
    const LinkLabel link("no");
    QCOMPARE(textColor(&link), QColor(255, 255, 255));
    QVERIFY(link.isUnderlined());
    QCOMPARE(link.alignment(), Qt::AlignCenter);
    QVERIFY(link.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!link.autoFillBackground());
    QCOMPARE(link.cursor().shape(), handCursor().shape());
    QCOMPARE(link.font().pixelSize(), 11);
}

void DialogsTest::optionsMenu()
{
    OptionsMenu menu;
    const QList<QAction*> actions = menu.actions();
    // About is the default item and is shown in bold.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QString("&About..."));
    QCOMPARE(actions[1]->text(), QString("E&xit"));
    QCOMPARE(menu.defaultAction(), actions[0]);
    QVERIFY(actions[0]->font().bold());

    QSignalSpy about(&menu, &OptionsMenu::aboutRequested);
    QSignalSpy exit(&menu, &OptionsMenu::exitRequested);
    // Triggering an item emits its own signal once and leaves the other signal alone.
    actions[0]->trigger();
    QCOMPARE(about.count(), 1);
    QCOMPARE(exit.count(), 0);
    actions[1]->trigger();
    QCOMPARE(exit.count(), 1);
    QCOMPARE(about.count(), 1);
}

void DialogsTest::optionsMenuItemsAndKeys()
{
    OptionsMenu menu;
    // Items added later must land between About and Exit, in the order they were added.
    QAction* added = menu.addItem("&Sound");
    PixelMenu* size = menu.addSubmenu("Si&ze");
    const QList<QAction*> actions = menu.actions();
    // New items go between "About..." and "Exit", in the order added.
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0], menu.aboutAction());
    QCOMPARE(actions[1], added);
    QCOMPARE(actions[2], size->menuAction());
    QCOMPARE(actions[3], menu.exitAction());

    // The arrow keys, Enter and the access letters choose as in any menu.
    QSignalSpy about(&menu, &OptionsMenu::aboutRequested);
    QSignalSpy exit(&menu, &OptionsMenu::exitRequested);
    // Each exec blocks, so a zero timer is queued before each one to send its keys. Down reaches
    // About and Return chooses it. X is Exit's access letter, and Escape chooses nothing. The
    // spies then show that keyboard choices emit the same signals as triggered actions.
    QTimer::singleShot(0, &menu, [&] {
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QCOMPARE(menu.exec(QPoint(10, 10)), menu.aboutAction());
    QTimer::singleShot(0, &menu, [&] { QTest::keyClick(&menu, Qt::Key_X); });
    QCOMPARE(menu.exec(QPoint(10, 10)), menu.exitAction());
    QTimer::singleShot(0, &menu, [&] { QTest::keyClick(&menu, Qt::Key_Escape); });
    QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    QCOMPARE(about.count(), 1);
    QCOMPARE(exit.count(), 1);
}

namespace {

// The window as the screen shows it, in device pixels.
QImage onScreen(QWidget& window, int renderRatio)
{
    // A ratio of 0 grabs the widget as it paints on screen. Otherwise the widget is rendered into
    // an image of that device ratio, filled with magenta first so any pixel left unpainted shows.
    if (renderRatio == 0)
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage image(window.size() * renderRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(renderRatio);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

std::unique_ptr<QWidget> makePixelWindow(const QString& which, QWidget* owner)
{
    // The test screen is small: the dialogs are sized by hand, past it.
    std::unique_ptr<PixelDialog> dialog;
    if (which == QLatin1String("about"))
        dialog = std::make_unique<AboutWindow>(owner);
    else if (which == QLatin1String("instructions"))
        dialog = std::make_unique<InstructionsWindow>(owner);
    else if (which == QLatin1String("keys")) {
        // With its first row lit, as it opens.
        static PlayerKeys keys;
        // keys is static, so it stays alive after this function returns, together with the window
        // built on it.
        dialog = std::make_unique<KeysWindow>(owner, keys);
    }
    if (dialog) {
        // The zoom is read from the owner, so the same call builds both the design window and the
        // zoomed one.
        dialog->setZoom(zoomOf(owner));
        return dialog;
    }
    // actions()[1] is the Sound item just added, between About and Exit. Checking it puts a
    // checked item into the compared pictures.
    auto menu = std::make_unique<OptionsMenu>(owner);
    menu->addItem("&Sound")->setCheckable(true);
    menu->actions()[1]->setChecked(true);
    menu->addSubmenu("Si&ze");
    return menu;
}

} // namespace

void DialogsTest::crispAtEveryScale_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("renderRatio"); // 0: as the screen shows it
    // This gives four windows, three zooms and two ratios, twenty-four rows in all.
    for (const char* window : {"about", "instructions", "menu", "keys"})
        for (const int zoom : {1, 2, 3})
            for (const int ratio : {0, 2})
                QTest::addRow("%s at %dx, %s", window, zoom, ratio ? "ratio 2" : "screen")
                    << QString(window) << zoom << ratio;
}

// At every zoom and device scale a window is its design picture with each
// pixel repeated: text laid out at the enlarged size would break this.
void DialogsTest::crispAtEveryScale()
{
    QFETCH(QString, window);
    QFETCH(int, zoom);
    QFETCH(int, renderRatio);

    // The design owner has no zoom property set, while the second owner carries the zoom under
    // test.
    QWidget designOwner;
    auto design = makePixelWindow(window, &designOwner);
    QWidget owner;
    setZoomProperty(&owner, zoom);
    auto zoomed = makePixelWindow(window, &owner);
    // A menu is shown with its first item chosen.
    const auto open = [](QWidget& w) {
        // A menu must be popped up and given an active item before its picture means anything.
        // Dialogs need no such step.
        if (auto* menu = qobject_cast<QMenu*>(&w)) {
            menu->popup(QPoint(0, 0));
            menu->setActiveAction(menu->actions()[0]);
            return QTest::qWaitForWindowExposed(menu);
        }
        return true;
    };
    QVERIFY(open(*design));
    const QImage designed = designPicture(*design);
    QVERIFY(open(*zoomed));
    QCOMPARE(zoomed->size(), design->size() * zoom);

    const QImage shown = onScreen(*zoomed, renderRatio);
    // The factor is the zoom times the captured image's device ratio. For example, zoom 3 at ratio
    // 2 gives 6, so the 320 by 292 About window becomes 1920 by 1752.
    const int factor = zoom * int(shown.devicePixelRatio());
    QCOMPARE(shown.size(), designed.size() * factor);
    // enlarged repeats each design pixel factor times in both directions. Any smoothing or text
    // laid out at the larger size breaks the equality.
    QVERIFY2(shown == enlarged(designed, factor), qPrintable(window));
    // The menu's own design picture is the same picture.
    if (auto* menu = qobject_cast<PixelMenu*>(zoomed.get()))
        QVERIFY(enlarged(menu->designPicture(), factor) == shown);
}

void DialogsTest::menuLayoutIsTheDesignEnlarged_data()
{
    QTest::addColumn<int>("zoom");
    for (const int zoom : {1, 2, 3})
        QTest::addRow("%dx", zoom) << zoom;
}

// Qt's own placing of the items (and so every hover and click) follows the
// design layout enlarged.
void DialogsTest::menuLayoutIsTheDesignEnlarged()
{
    QFETCH(int, zoom);
    QWidget owner;
    setZoomProperty(&owner, zoom);
    OptionsMenu menu(&owner);
    menu.addItem("&Sound");
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    // Items start inset by the frame and the margin, and are stacked ItemHeight apart with the
    // design item width. Every value is then scaled by the zoom. For example, three items give a
    // height of (inset + 3 * ItemHeight + inset) * zoom.
    const int inset = PixelMenu::FrameWidth + PixelMenu::Margin;
    const int width = menu.designItemWidth();
    int top = inset;
    for (QAction* action : menu.actions()) {
        QCOMPARE(menu.actionGeometry(action),
                 QRect(inset * zoom, top * zoom, width * zoom, PixelMenu::ItemHeight * zoom));
        top += PixelMenu::ItemHeight;
    }
    QCOMPARE(menu.size(), QSize(width + 2 * inset, top + inset) * zoom);
    // A click in the last pixel row of an item chooses it.
    const QRect sound = menu.actionGeometry(menu.actions()[1]);
    QSignalSpy triggered(&menu, &QMenu::triggered);
    // QRect::bottom is the last row inside the item, so this click sits on the item's edge row.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(sound.center().x(), sound.bottom()));
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction*>(), menu.actions()[1]);
}

void DialogsTest::keyRowIsSpokenAsALine_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");
    // The rows expect "key" for one key, "keys" for a list, and "no key" for none. The comma in
    // Ctrl+, must not make it count as two keys.
    QTest::newRow("one key") << "Fight"
                             << "F"
                             << "Fight: key F.";
    QTest::newRow("several") << "Answer yes"
                             << "Y, Enter"
                             << "Answer yes: keys Y, Enter.";
    QTest::newRow("a comma key") << "Faster"
                                 << "Ctrl+,"
                                 << "Faster: key Ctrl+,.";
    QTest::newRow("none") << "Fight"
                          << ""
                          << "Fight: no key.";
}

// A row of the Keys window as a screen reader says it: long enough to be
// read however short the command's name.
void DialogsTest::keyRowIsSpokenAsALine()
{
    QFETCH(QString, action);
    QFETCH(QString, keys);
    QFETCH(QString, spoken);
    // spokenRow is given a KeyRow built from the action and its keys.
    QCOMPARE(KeysWindow::spokenRow({action, keys}), spoken);
}

// A screen reader reads the Keys window as it opens: the keys that stay as
// they are, a line a command, each said once; the rows that change are
// links, read with their keys as the keyboard reaches them.
void DialogsTest::keysWindowIsReadRowByRow()
{
    PlayerKeys keys;
    KeysWindow window(nullptr, keys);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList fixed;
    // The spoken lines of the rows that cannot be changed are gathered in their order.
    for (const KeyRow& row : keys.keyRows())
        if (!row.changeable)
            fixed << KeysWindow::spokenRow(row);
    QVERIFY(!fixed.isEmpty());
    // The fixed lines must appear one after another and in order, starting where the first of them
    // is read.
    const QStringList read = linesReadOnOpening(&window);
    const qsizetype first = read.indexOf(fixed.front());
    QVERIFY2(first >= 0, qPrintable(read.join('|')));
    QCOMPARE(read.mid(first, fixed.size()), fixed);
    // The row that has the keyboard as the window opens is named with its
    // keys.
    const KeyRow row = keys.keyRows().front();
    QVERIFY(row.changeable);
    QVERIFY(window.focusWidget());
    QCOMPARE(window.focusWidget()->accessibleName(),
             QStringLiteral("%1: %2").arg(row.action, row.keys));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
