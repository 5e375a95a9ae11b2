// The game's faces: the choice among the candidate names and the widths the
// layout depends on.
#include "ui/pixel/GameFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

using gloam::PickFontName;

class GameFontTest : public QObject {
    Q_OBJECT

private slots:
    void picksFirstInstalledCandidate_data();
    void picksFirstInstalledCandidate();
    void standInKeepsTheWidths_data();
    void standInKeepsTheWidths();
    void gameFontKeepsTheDesignWidths();
    void gameFontIsCrispAndSizedInPixels();
    void dialogFontKeepsTheDesignWidths();

private:
    static bool hasMetricFaces();
};

void GameFontTest::picksFirstInstalledCandidate_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("expected");

    // GameFontNames is a '|'-separated list. The rows below rely on its order being Tahoma, Arial,
    // MS Sans Serif, with MS Sans Serif last as the fallback.
    const QString game = QString::fromLatin1(gloam::GameFontNames);
    // Each row's families stand for the installed list in system order; the first candidate in
    // list order that appears there is returned.
    QTest::newRow("all three: list order wins over system order")
        << game << QStringList{"MS Sans Serif", "Arial", "Tahoma"} << "Tahoma";
    QTest::newRow("only Arial and MS Sans Serif")
        << game << QStringList{"DejaVu Sans", "MS Sans Serif", "Arial"} << "Arial";
    QTest::newRow("none installed: last name as written")
        << game << QStringList{"DejaVu Sans", "Liberation Sans"} << "MS Sans Serif";
    QTest::newRow("case in the list is ignored")
        << "TAHOMA|arial" << QStringList{"Arial", "Tahoma"} << "Tahoma";
    QTest::newRow("system spelling is returned")
        << game << QStringList{"DejaVu Sans", "tAhOmA"} << "tAhOmA";
    // Matching ignores case, and among equal families the first in system order comes back in its
    // own spelling: "arial" gives "ARIAL".
    QTest::newRow("first equal family in system order")
        << "arial" << QStringList{"ARIAL", "Arial"} << "ARIAL";
    // Neither " Tahoma" nor "Arial " equals an installed family, so nothing matches and the last
    // candidate comes back with its trailing space.
    QTest::newRow("candidates are not trimmed")
        << " Tahoma|Arial " << QStringList{"Tahoma", "Arial"} << "Arial ";
    QTest::newRow("single candidate, missing") << "Tahoma" << QStringList{} << "Tahoma";
    // An empty list has no last candidate to fall back on, so the result is empty.
    QTest::newRow("empty list") << QString() << QStringList{"Arial"} << QString();
    // Splitting "|Arial|" yields an empty candidate on each side of "Arial"; the empty ones match
    // no family and "Arial" is found.
    QTest::newRow("empty candidate matches nothing")
        << "|Arial|" << QStringList{"Arial"} << "Arial";
}

void GameFontTest::picksFirstInstalledCandidate()
{
    QFETCH(QString, names);
    QFETCH(QStringList, families);
    QFETCH(QString, expected);
    QCOMPARE(PickFontName(names, families), expected);
}

void GameFontTest::standInKeepsTheWidths_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("expected");

    const QStringList debian{"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
    // An empty result means no substitute is needed; the installed check ignores case, as "tahoma"
    // shows.
    QTest::newRow("installed: no stand-in") << "Tahoma" << QStringList{"tahoma"} << QString();
    QTest::newRow("Tahoma without the wine fonts") << "Tahoma" << debian << "Liberation Sans";
    QTest::newRow("Arial on Debian") << "Arial" << debian << "Liberation Sans";
    QTest::newRow("Arial with only Tahoma") << "Arial" << QStringList{"Tahoma"} << "Tahoma";
    // MS Sans Serif takes Tahoma even when Liberation Sans is also installed.
    QTest::newRow("MS Sans Serif prefers Tahoma")
        << "MS Sans Serif" << QStringList{"Liberation Sans", "Tahoma"} << "Tahoma";
    QTest::newRow("name in other case") << "arial" << debian << "Liberation Sans";
    QTest::newRow("nothing suitable: the system decides")
        << "Arial" << QStringList{"DejaVu Sans"} << QString();
    QTest::newRow("not a design face") << "Courier" << debian << QString();
}

void GameFontTest::standInKeepsTheWidths()
{
    QFETCH(QString, design);
    QFETCH(QStringList, families);
    QFETCH(QString, expected);
    QCOMPARE(gloam::FontStandIn(design, families), expected);
}

bool GameFontTest::hasMetricFaces()
{
    // installGameFonts runs first so that the family list checked below includes whatever it
    // registers.
    gloam::installGameFonts();
    const QStringList families = QFontDatabase::families();
    return families.contains("Tahoma") || families.contains("Liberation Sans");
}

void GameFontTest::gameFontKeepsTheDesignWidths()
{
    // Without Tahoma or Liberation Sans the widths cannot hold, so the test is skipped rather than
    // failed.
    if (!hasMetricFaces())
        QSKIP("neither fonts-wine nor fonts-liberation is installed");
    const QFont font = gloam::gameFont();
    const QFontInfo info(font);
    QVERIFY2(info.family() == "Tahoma" || info.family() == "Liberation Sans",
             qPrintable(info.family()));

    // The status lines and the message panel were laid out for Tahoma's
    // widths: 112.7 pixels for this name at 11 pixels unhinted (Arial's 114.8).
    // The system's default sans runs to 130 and more, spilling out of panels.
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance("Enchanted Elven armor");
    qInfo("%s: \"Enchanted Elven armor\" is %d px, height %d", qPrintable(info.family()), width,
          metrics.height());
    // The bounds admit Tahoma's 112.7 and Arial's 114.8 with some slack and reject the system's
    // default sans at 130 or more.
    QVERIFY2(width >= 104 && width <= 116, qPrintable(QString::number(width)));

    // Whichever of the design names a window asks for gets such a face.
    for (const QString& name : QString::fromLatin1(gloam::GameFontNames).split('|')) {
        // Each name is resolved through a fresh QFont, so the check covers the face a window
        // asking for that name gets, not only gameFont.
        const QString family = QFontInfo(QFont(name)).family();
        QVERIFY2(family == "Tahoma" || family == "Liberation Sans",
                 qPrintable(name + " -> " + family));
    }
    // The face's line height must fit within the game's fixed 13-pixel line spacing, or the lines
    // would overlap.
    QVERIFY(metrics.height() <= gloam::gameLineSpacing());
}

// Checks only the requested settings, which hold whichever face is installed, so this test runs
// without the skip.
void GameFontTest::gameFontIsCrispAndSizedInPixels()
{
    const QFont font = gloam::gameFont();
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(font.styleStrategy() & QFont::NoAntialias);
    QCOMPARE(font.hintingPreference(), QFont::PreferFullHinting);
    QCOMPARE(gloam::gameLineSpacing(), 13);
}

void GameFontTest::dialogFontKeepsTheDesignWidths()
{
    if (!hasMetricFaces())
        QSKIP("neither fonts-wine nor fonts-liberation is installed");
    const QFont font = gloam::dialogFont();
    QCOMPARE(font.pixelSize(), 11);
    const QFontInfo info(font);
    // Only DejaVu Sans is ruled out here; the width bound below carries the real check.
    QVERIFY2(info.family() != "DejaVu Sans", qPrintable(info.family()));
    // The web link's address must fit its 193-pixel field.
    const int width = QFontMetrics(font).horizontalAdvance("https://www.example.org/gloamreach");
    qInfo("%s: web address is %d px", qPrintable(info.family()), width);
    // An address wider than 193 pixels would not fit its field.
    QVERIFY2(width <= 193, qPrintable(QString::number(width)));
}

QTEST_MAIN(GameFontTest)
#include "tst_gamefont.moc"
