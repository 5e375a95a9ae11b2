// The About and Instructions windows, their links and the options menu.
#include "ui/AboutWindow.h"
#include "ui/GameFont.h"
#include "ui/HandCursor.h"
#include "ui/InstructionsWindow.h"
#include "ui/LinkLabel.h"
#include "ui/OptionsMenu.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace gloam;

namespace {

QColor textColor(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// Whether the label's text, wrapped as the label wraps it, fits its box.
bool fitsItsBox(const QLabel* label)
{
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(QPoint(0, 0), label->size()),
                          Qt::TextWordWrap | int(label->alignment()), label->text());
    return needed.width() <= label->width() && needed.height() <= label->height();
}

std::unique_ptr<QDialog> makeWindow(const QString& which, QStringList* opened)
{
    if (which == QLatin1String("about"))
        return std::make_unique<AboutWindow>(nullptr, [opened](const QString& target) {
            opened->append(target);
            return true;
        });
    return std::make_unique<InstructionsWindow>();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void aboutWindowLayout();
    void aboutLinksOpenTheirAddresses();
    void instructionsWindowLayout();
    void windowsCloseAndReturn_data();
    void windowsCloseAndReturn();
    void linkClicks_data();
    void linkClicks();
    void linkStyle();
    void optionsMenu();
};

void DialogsTest::aboutWindowLayout()
{
    AboutWindow about;
    QCOMPARE(about.size(), QSize(320, 292));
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
        QCOMPARE(link->cursor().shape(), handCursor().shape());
        QVERIFY2(fitsItsBox(link), expected.name);
    }
    QCOMPARE(about.findChild<LinkLabel*>("CloseButton")->text(), QString("close"));
}

void DialogsTest::aboutLinksOpenTheirAddresses()
{
    QStringList opened;
    auto about = makeWindow("about", &opened);
    const auto* web = about->findChild<LinkLabel*>("WebLink");
    const auto* mail = about->findChild<LinkLabel*>("EMailLink");

    QTest::mouseClick(about->findChild<LinkLabel*>("WebLink"), Qt::LeftButton);
    QTest::mouseClick(about->findChild<LinkLabel*>("EMailLink"), Qt::LeftButton);

    // The mail link opens a new message to the address it shows.
    QCOMPARE(opened, (QStringList{web->text(), "mailto:" + mail->text()}));
    QVERIFY(web->text().startsWith("https://"));
    QVERIFY(mail->text().contains('@'));
    QVERIFY(!mail->text().startsWith("mailto:"));
}

void DialogsTest::instructionsWindowLayout()
{
    InstructionsWindow instructions;
    QCOMPARE(instructions.size(), QSize(319, 284));
    QCOMPARE(instructions.minimumSize(), instructions.maximumSize());
    QCOMPARE(instructions.windowTitle(), QString("Instructions"));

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
    QTest::addColumn<bool>("byTitleBar");
    for (const char* window : {"about", "instructions"}) {
        QTest::addRow("%s, close link", window) << QString(window) << false;
        QTest::addRow("%s, title-bar close", window) << QString(window) << true;
    }
}

void DialogsTest::windowsCloseAndReturn()
{
    QFETCH(QString, window);
    QFETCH(bool, byTitleBar);

    QStringList opened;
    auto dialog = makeWindow(window, &opened);
    bool wasModal = false;
    QTimer::singleShot(0, dialog.get(), [&] {
        wasModal = dialog->isModal() && dialog->isVisible();
        if (byTitleBar) {
            QCloseEvent close;
            QCoreApplication::sendEvent(dialog->windowHandle(), &close);
        } else {
            QTest::mouseClick(dialog->findChild<LinkLabel*>("CloseButton"), Qt::LeftButton);
        }
    });
    // A safety net so a window that fails to close fails the test, not hangs it.
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(42); });

    const int result = dialog->exec();
    QVERIFY(wasModal);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QVERIFY(opened.isEmpty());
}

void DialogsTest::linkClicks_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("press and release on it") << QPoint(10, 7) << QPoint(10, 7) << 1;
    QTest::newRow("released after leaving") << QPoint(10, 7) << QPoint(10, 30) << 0;
    QTest::newRow("dragged off and back") << QPoint(10, 7) << QPoint(19, 13) << 1;
}

void DialogsTest::linkClicks()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);

    QWidget window;
    window.resize(60, 60);
    auto* link = new LinkLabel("yes", &window);
    link->setGeometry(0, 0, 20, 14);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(link, &LinkLabel::clicked);

    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, pressAt);
    QTest::mouseMove(window.windowHandle(), QPoint(40, 40));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, releaseAt);
    QCOMPARE(clicked.count(), clicks);
}

void DialogsTest::linkStyle()
{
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
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QString("&About..."));
    QCOMPARE(actions[1]->text(), QString("E&xit"));
    QCOMPARE(menu.defaultAction(), actions[0]);
    QVERIFY(actions[0]->font().bold());

    QSignalSpy about(&menu, &OptionsMenu::aboutRequested);
    QSignalSpy exit(&menu, &OptionsMenu::exitRequested);
    actions[0]->trigger();
    QCOMPARE(about.count(), 1);
    QCOMPARE(exit.count(), 0);
    actions[1]->trigger();
    QCOMPARE(exit.count(), 1);
    QCOMPARE(about.count(), 1);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
