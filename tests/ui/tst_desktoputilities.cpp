// The desktop routines of the utility module: which links may be opened,
// special folders, system colours, bevels, window flags and file sounds.
#include "ui/desktop/DesktopUtilities.h"
#include "ui/desktop/DesktopWindow.h"
#include "ui/sound/DesktopSound.h"

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace gloam;

class TestDesktopUtilities : public QObject {
    Q_OBJECT

private slots:
    void openableTargets_data();
    void openableTargets();
    void refusedTargetsAreNotOpened();
    void specialFolders_data();
    void specialFolders();
    void systemColors_data();
    void systemColors();
    void bevels_data();
    void bevels();
    void alwaysOnTopKeepsPlaceAndVisibility();
    void dragIsRefusedForMaximizedWindows();
    void soundFilesThatCannotPlayReturnAtOnce();
    void recentDocumentsAcceptAnything();
};

// Per these rows, only http or https with a host and mailto with a recipient may be opened, and
// the scheme is matched without regard to case.
void TestDesktopUtilities::openableTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("openable");
    QTest::newRow("web") << "http://www.example.com/" << true;
    QTest::newRow("secure web") << "https://example.com/games?x=1#top" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM" << true;
    QTest::newRow("mail") << "mailto:someone@example.com" << true;
    QTest::newRow("mail with subject") << "mailto:someone@example.com?subject=Hello" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no scheme") << "www.example.com" << false;
    QTest::newRow("web without host") << "http://" << false;
    // Three slashes leave the host empty even though a path follows, so this target is refused.
    QTest::newRow("web with empty host") << "https:///etc/passwd" << false;
    QTest::newRow("mail without recipient") << "mailto:" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("bare path") << "/usr/bin/xterm" << false;
    QTest::newRow("windows program") << "C:\\Windows\\System32\\cmd.exe" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://example.com/file" << false;
    // Anything beyond a bare address is refused: a semicolon and words after it, a leading option
    // dash, an embedded line break or a leading blank.
    QTest::newRow("shell words") << "http://example.com; rm -rf ~" << false;
    QTest::newRow("option") << "--help" << false;
    QTest::newRow("line break") << "http://example.com/\nfile:///etc" << false;
    QTest::newRow("leading blank") << " http://example.com" << false;
}

void TestDesktopUtilities::openableTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, openable);
    // IsOpenableDocument only classifies the target; nothing is opened here.
    QCOMPARE(IsOpenableDocument(target), openable);
}

void TestDesktopUtilities::refusedTargetsAreNotOpened()
{
    // Refusals are logged and report false; nothing is handed on.
    for (const char* target : {"file:///etc/passwd", "/bin/sh", "javascript:alert(1)"}) {
        // Each ignoreMessage swallows one matching warning, so one is registered per call inside
        // the loop. The regular expression needs to match only part of the message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused to open"));
        QVERIFY(!OpenDocument(QString::fromLatin1(target)));
    }
}

void TestDesktopUtilities::specialFolders_data()
{
    QTest::addColumn<int>("folderId");
    QTest::addColumn<QString>("path");
    // Expected paths come from the running machine's writable locations, so the rows hold on any
    // desktop setup.
    const auto at = [](QStandardPaths::StandardLocation l) {
        return QStandardPaths::writableLocation(l);
    };
    // Per these rows, ids 0 and 16 both give the desktop. Ids with no counterpart, negatives and
    // unknown ids give an empty string.
    QTest::newRow("desktop") << 0 << at(QStandardPaths::DesktopLocation);
    QTest::newRow("documents") << 5 << at(QStandardPaths::DocumentsLocation);
    QTest::newRow("desktop folder") << 16 << at(QStandardPaths::DesktopLocation);
    QTest::newRow("pictures") << 39 << at(QStandardPaths::PicturesLocation);
    QTest::newRow("home") << 40 << at(QStandardPaths::HomeLocation);
    QTest::newRow("windows folder") << 36 << QString();
    QTest::newRow("printers") << 4 << QString();
    QTest::newRow("negative") << -1 << QString();
    QTest::newRow("unknown") << 999 << QString();
}

void TestDesktopUtilities::specialFolders()
{
    QFETCH(int, folderId);
    QFETCH(QString, path);
    // SpecialFolderPath takes an int16_t, and every id in the data fits in it.
    QCOMPARE(SpecialFolderPath(static_cast<std::int16_t>(folderId)), path);
}

namespace {

// Every role a distinct colour, so a pixel tells which role drew it.
QPalette testPalette()
{
    // Each role gets its own colour, so the bevel rows can name the role they expect in every
    // checked pixel.
    QPalette p;
    p.setColor(QPalette::Light, QColor(250, 250, 250));
    p.setColor(QPalette::Midlight, QColor(200, 200, 200));
    p.setColor(QPalette::Button, QColor(150, 150, 150));
    p.setColor(QPalette::Dark, QColor(100, 100, 100));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Base, QColor(255, 0, 0));
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    p.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    return p;
}

} // namespace

void TestDesktopUtilities::systemColors_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<qint32>("resolved");
    // system is 0x80000000, and the rows expect that high bit to mark a system colour whose low
    // bits give the index. Resolved colours come out as 0x00BBGGRR: Highlight (0x12, 0x34, 0x56)
    // gives 0x00563412, Base red gives 0x000000FF, Text blue gives 0x00FF0000, and Button gray 150
    // gives 0x00969696.
    const qint32 system = std::numeric_limits<qint32>::min();
    // Without the high bit, a value is expected to come back unchanged.
    QTest::newRow("plain colour") << qint32(0x00123456) << qint32(0x00123456);
    QTest::newRow("black") << qint32(0) << qint32(0);
    QTest::newRow("window") << (system | 5) << qint32(0x000000FF);
    QTest::newRow("window text") << (system | 8) << qint32(0x00FF0000);
    QTest::newRow("selection") << (system | 13) << qint32(0x00563412);
    QTest::newRow("button face") << (system | 15) << qint32(0x00969696);
    // Indexes with no colour, such as 25 and 9999, give 0. So does -1, which is the high bit with
    // every index bit set.
    QTest::newRow("no such index") << (system | 25) << qint32(0);
    QTest::newRow("past the last index") << (system | 9999) << qint32(0);
    QTest::newRow("largest index") << qint32(-1) << qint32(0);
}

void TestDesktopUtilities::systemColors()
{
    QFETCH(qint32, color);
    QFETCH(qint32, resolved);
    QCOMPARE(ResolveSystemColor(color, testPalette()), resolved);
}

void TestDesktopUtilities::bevels_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("reversedCorners");
    // Colours expected at the outer corner, the inner corner and the middle.
    QTest::addColumn<QColor>("outerTopLeft");
    QTest::addColumn<QColor>("outerBottomRight");
    QTest::addColumn<QColor>("innerTopLeft");
    QTest::addColumn<QColor>("innerBottomRight");
    QTest::addColumn<QColor>("middle");
    const QPalette p = testPalette();
    // White is the image's starting fill, so a middle pixel that stays white means the bevel was
    // not filled.
    const QColor none(Qt::white);
    QTest::newRow("raised") << Bevel::Raised << false << false << p.color(QPalette::Midlight)
                            << p.color(QPalette::Shadow) << p.color(QPalette::Light)
                            << p.color(QPalette::Dark) << none;
    QTest::newRow("raised, filled") << Bevel::Raised << true << false << p.color(QPalette::Midlight)
                                    << p.color(QPalette::Shadow) << p.color(QPalette::Light)
                                    << p.color(QPalette::Dark) << p.color(QPalette::Button);
    QTest::newRow("sunken") << Bevel::Sunken << false << false << p.color(QPalette::Dark)
                            << p.color(QPalette::Light) << p.color(QPalette::Shadow)
                            << p.color(QPalette::Midlight) << none;
    // Here the corners are swapped and the edge value is negated, yet the expected colours are
    // those of a filled sunken bevel.
    QTest::newRow("soft sunken, corners reversed")
        << -Bevel::Sunken << true << true << p.color(QPalette::Dark) << p.color(QPalette::Light)
        << p.color(QPalette::Shadow) << p.color(QPalette::Midlight) << p.color(QPalette::Button);
    // An etched bevel expects Dark outside and Light inside at the top left, and the reverse at
    // the bottom right.
    QTest::newRow("etched") << Bevel::Etched << false << false << p.color(QPalette::Dark)
                            << p.color(QPalette::Light) << p.color(QPalette::Light)
                            << p.color(QPalette::Dark) << none;
    // Only the outer ring is drawn, so the inner ring's pixels are expected to show the Button
    // fill.
    QTest::newRow("outer ring only, filled")
        << Bevel::RaisedOuter << true << false << p.color(QPalette::Midlight)
        << p.color(QPalette::Shadow) << p.color(QPalette::Button) << p.color(QPalette::Button)
        << p.color(QPalette::Button);
}

void TestDesktopUtilities::bevels()
{
    QFETCH(int, edge);
    QFETCH(bool, fill);
    QFETCH(bool, reversedCorners);
    QFETCH(QColor, outerTopLeft);
    QFETCH(QColor, outerBottomRight);
    QFETCH(QColor, innerTopLeft);
    QFETCH(QColor, innerBottomRight);
    QFETCH(QColor, middle);

    // The rows expect the right and bottom of the Rect to lie just outside it. So 2 and 11 are the
    // outer ring, 3 and 10 the inner ring, and 6 is inside both.
    QImage image(14, 14, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter is scoped so that it finishes before any pixel is read.
        QPainter painter(&image);
        const Rect rect = reversedCorners ? Rect{12, 12, 2, 2} : Rect{2, 2, 12, 12};
        DrawBevel(painter, rect, edge, fill, testPalette());
    }
    QCOMPARE(image.pixelColor(2, 2), outerTopLeft);
    QCOMPARE(image.pixelColor(11, 11), outerBottomRight);
    QCOMPARE(image.pixelColor(3, 3), innerTopLeft);
    QCOMPARE(image.pixelColor(10, 10), innerBottomRight);
    QCOMPARE(image.pixelColor(6, 6), middle);
    // Nothing outside the rectangle (right and bottom lie just outside).
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::white));
}

void TestDesktopUtilities::alwaysOnTopKeepsPlaceAndVisibility()
{
    QWidget window;
    window.setGeometry(40, 50, 200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();

    // Changing window flags hides a shown widget in Qt, so the function must show the window again
    // and keep its size.
    SetAlwaysOnTop(&window, true);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    // Only the size is compared.
    QCOMPARE(window.geometry().size(), before.size());

    SetAlwaysOnTop(&window, false);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry().size(), before.size());

    QWidget hidden;
    // A window that was never shown must stay hidden, and a null window must be accepted without
    // effect.
    SetAlwaysOnTop(&hidden, true);
    QVERIFY(!hidden.isVisible());
    SetAlwaysOnTop(nullptr, true);
}

void TestDesktopUtilities::dragIsRefusedForMaximizedWindows()
{
    QWidget window;
    window.showMaximized();
    // Maximized, minimized and null windows are all refused.
    QVERIFY(!StartWindowDrag(&window));
    window.showMinimized();
    QVERIFY(!StartWindowDrag(&window));
    QVERIFY(!StartWindowDrag(nullptr));
}

void TestDesktopUtilities::soundFilesThatCannotPlayReturnAtOnce()
{
    // The test makes a file that holds only a short header and no audio. That file, a missing file
    // and an empty path are each played with wait true and false. The test passes only if every
    // call returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString garbage = dir.filePath(QStringLiteral("garbage.wav"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF\x04\x00\x00\x00WAVE");
    file.close();
    for (const bool wait : {true, false}) {
        PlaySoundFile(dir.filePath(QStringLiteral("missing.wav")), wait);
        PlaySoundFile(garbage, wait);
        PlaySoundFile(QString(), wait);
    }
}

void TestDesktopUtilities::recentDocumentsAcceptAnything()
{
    // There are no checks; the test passes if both calls return.
    AddToRecentDocuments(QString());
    AddToRecentDocuments(QStringLiteral("/tmp/some file.txt"));
}

QTEST_MAIN(TestDesktopUtilities)
#include "tst_desktoputilities.moc"
