// The title screen's glyphs baked into the program: drawn from them while the
// fonts wait, the first window is the one the fonts draw; the fingerprint
// that guards them changes with every file it names.
#include "ui/TestPictures.h"
#include "ui/pixel/BakedFaces.h"
#include "ui/pixel/FontFingerprint.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/windows/AboutWindow.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace gloam;

namespace {

// True only when a set of baked faces is registered and its stored fingerprint equals the
// fingerprint of the font configuration now in place. Otherwise the baked pixels may not be what
// this machine's fonts would draw, so the tests that use it skip rather than fail.
bool bakedFacesHoldHere()
{
    const BakedFaces* baked = registeredBakedFaces();
    return baked && fontFingerprint() == baked->fingerprint;
}

// The face a label of a small window prints with.
QFont labelFont()
{
    // The throwaway window carries the dialog font, so the child label inherits it the way a label
    // in a real window would.
    QWidget window;
    window.setFont(dialogFont());
    QLabel label(&window);
    QFont plain = label.font();
    // Underline is cleared so the result is the plain face, whatever the inherited font carried.
    plain.setUnderline(false);
    return plain;
}

} // namespace

class BakedFacesTest : public QObject {
    Q_OBJECT

private slots:
    // First: nothing may have loaded the fonts before it.
    void firstWindowFromBakedGlyphsIsTheFontsOwn();
    void bakedGlyphsAreTheFacesOwn();
    void fingerprintFollowsEveryFile_data();
    void fingerprintFollowsEveryFile();
    void redirectedConfigurationNeverMatches();
};

void BakedFacesTest::firstWindowFromBakedGlyphsIsTheFontsOwn()
{
    // Installing is put off until a first frame, and gameFontsWaiting reports whether that
    // deferral took hold. When it did not, the glyphs cannot be shown to stand in for the fonts,
    // and the test skips.
    installGameFontsAfterFirstFrame();
    if (!gameFontsWaiting())
        QSKIP("the fonts of this machine are not those the glyphs were baked from");
    QImage early;
    {
        // The window lives only inside this block, so it is destroyed before the fonts are
        // installed and nothing of it is reused by the later window.
        AboutWindow window;
        early = testing::designPicture(window);
    }
    // Drawn without loading a face: the fonts still wait for the first frame.
    QVERIFY(gameFontsWaiting());

    // Once the fonts are installed, the cache must confirm that its baked glyphs match. A fresh
    // window drawn with the live fonts must then equal the early picture pixel for pixel.
    installGameFonts();
    QVERIFY(!gameFontsWaiting());
    QVERIFY(GlyphCache::bakedGlyphsMatch());
    AboutWindow window;
    QCOMPARE(early, testing::designPicture(window));
}

void BakedFacesTest::bakedGlyphsAreTheFacesOwn()
{
    if (!bakedFacesHoldHere())
        QSKIP("the fonts of this machine are not those the glyphs were baked from");
    const QFont font = labelFont();
    // The fingerprint check above has already shown that registeredBakedFaces is not null, so
    // taking the front face is valid here.
    const BakedFace& face = registeredBakedFaces()->faces.front();
    // The key a label's face is looked up by, or the baked glyphs go unused.
    QCOMPARE(GlyphCache::unshaped(font).toString(), QString::fromLatin1(face.font));

    // One cache is built from the stored face data and one is rendered from the live font. Their
    // metrics, and each held character's advance and pixels, must agree.
    const GlyphCache baked(font, face);
    const GlyphCache live(font);
    QCOMPARE(baked.ascent(), live.ascent());
    QCOMPARE(baked.height(), live.height());
    QCOMPARE(baked.lineSpacing(), live.lineSpacing());
    QCOMPARE(baked.underlinePos(), live.underlinePos());
    for (const QChar c : GlyphCache::heldCharacters()) {
        QCOMPARE(baked.advance(c), live.advance(c));
        const auto bakedPixels = baked.pixels(c);
        const auto livePixels = live.pixels(c);
        // On a mismatch the message names the character as U+ and four hex digits, for example
        // U+0041 for 'A'.
        QVERIFY2(std::equal(bakedPixels.begin(), bakedPixels.end(), livePixels.begin(),
                            livePixels.end()),
                 qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
    }
}

void BakedFacesTest::fingerprintFollowsEveryFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a file grows") << "grow";
    QTest::newRow("a file is touched") << "touch";
    QTest::newRow("a file is removed") << "remove";
    QTest::newRow("a folder gains a file") << "add";
}

void BakedFacesTest::fingerprintFollowsEveryFile()
{
    QFETCH(QString, change);
    namespace fs = std::filesystem;
    // The temporary folder holds conf.d with a single file. The place list also names a "user"
    // folder that does not exist, so an absent place must not stop fingerprinting.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const fs::path root = dir.path().toStdString();
    fs::create_directory(root / "conf.d");
    QFile conf(QString::fromStdString((root / "conf.d" / "10-a.conf").string()));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<fontconfig/>");
    conf.close();
    const std::vector<FontPlace> places = {{"conf.d", root / "conf.d"}, {"user", root / "missing"}};
    // Two computations over unchanged files must agree, or any later difference would prove
    // nothing.
    const std::string before = fingerprintOf(places);
    QCOMPARE(fingerprintOf(places), before);

    const fs::path file = root / "conf.d" / "10-a.conf";
    if (change == QLatin1String("grow")) {
        QVERIFY(conf.open(QIODevice::Append));
        conf.write(" ");
        conf.close();
        // The write changes the size, and the modification time is then moved 5 seconds back, so
        // the fingerprint has to follow the size and not only the time.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(5));
    } else if (change == QLatin1String("touch")) {
        // Only the modification time moves here; the size and the content stay as they were.
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    } else if (change == QLatin1String("remove")) {
        fs::remove(file);
    } else {
        // Opening for writing creates an empty second file, and the QFile destructor closes it.
        QFile other(QString::fromStdString((root / "conf.d" / "20-b.conf").string()));
        QVERIFY(other.open(QIODevice::WriteOnly));
    }
    QVERIFY(fingerprintOf(places) != before);
}

void BakedFacesTest::redirectedConfigurationNeverMatches()
{
    // The variable is unset before the check, so a failing QVERIFY, which returns at once, still
    // leaves the environment as it was for later tests.
    QVERIFY(!fontFingerprint().empty());
    qputenv("FONTCONFIG_FILE", "/nowhere/fonts.conf");
    const std::string redirected = fontFingerprint();
    qunsetenv("FONTCONFIG_FILE");
    QVERIFY(redirected.empty());
}

QTEST_MAIN(BakedFacesTest)
#include "tst_bakedfaces.moc"
