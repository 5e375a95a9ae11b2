// Scale factors from the environment become whole numbers.
#include "ui/desktop/ScaleFactor.h"

#include <QtTest>

using namespace gloam;

class ScaleFactorTest : public QObject {
    Q_OBJECT

private slots:
    void factorsRoundToWholeNumbers_data();
    void factorsRoundToWholeNumbers();
};

// Each row pairs a setting with the text WholeScaleFactors must return: 1.5 rounds up to 2 and
// 1.25 down to 1, while 0.5 is raised to 1 because no factor may fall below 1.
void ScaleFactorTest::factorsRoundToWholeNumbers_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("one and a half") << QByteArray("1.5") << QByteArray("2");
    QTest::newRow("one and a quarter") << QByteArray("1.25") << QByteArray("1");
    QTest::newRow("whole") << QByteArray("3") << QByteArray("3");
    QTest::newRow("below one") << QByteArray("0.5") << QByteArray("1");
    // A semicolon-separated list is rounded entry by entry, and a screen's "name=" prefix is kept,
    // so "HDMI-1=1.25" becomes "HDMI-1=1".
    QTest::newRow("per screen") << QByteArray("1.5;2.75") << QByteArray("2;3");
    QTest::newRow("named screens")
        << QByteArray("HDMI-1=1.25;DP-1=2.5") << QByteArray("HDMI-1=1;DP-1=3");
    // A setting that is not a number is returned unchanged.
    QTest::newRow("not a number stays") << QByteArray("big") << QByteArray("big");
}

void ScaleFactorTest::factorsRoundToWholeNumbers()
{
    // Every window uses one whole factor: round to the nearest, at least 1.
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, whole);
    QCOMPARE(WholeScaleFactors(setting), whole);
}

QTEST_MAIN(ScaleFactorTest)
#include "tst_scalefactor.moc"
