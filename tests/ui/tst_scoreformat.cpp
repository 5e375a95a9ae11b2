// The score as the player's locale writes numbers.
#include "ui/ScoreFormat.h"

#include <QtTest>

#include <limits>

using namespace gloam;

class ScoreFormatTest : public QObject {
    Q_OBJECT

private slots:
    void localesWriteTheirOwnNumbers_data();
    void localesWriteTheirOwnNumbers();
    void englishAndCStayAsBefore();
};

void ScoreFormatTest::localesWriteTheirOwnNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    // The French and the Polish or Swedish group separators are different characters, so each
    // expected text must carry the exact code point.
    const QString narrowSpace(QChar(0x202F));
    const QString noBreakSpace(QChar(0x00A0));
    // The es and pl rows show that these locales leave a four-digit score ungrouped but group a
    // five-digit one: 6900 stays "6900", while 12345 becomes "12.345" in Spanish.
    const struct {
        const char* locale;
        int score;
        QString text;
    } rows[] = {
        {"en", 9375, "9,375"},
        {"en", -200, "-200"},
        {"en", 6900, "6,900"},
        {"de", 9375, "9.375"},
        {"de", -1234, "-1.234"},
        {"fr", 9375, "9" + narrowSpace + "375"},
        {"es", 6900, "6900"},
        {"es", 12345, "12.345"},
        {"es", -200, "-200"},
        {"pl", 6900, "6900"},
        {"pl", 12345, "12" + noBreakSpace + "345"},
        {"sv", 9375, "9" + noBreakSpace + "375"},
        {"sv", -200, QString(QChar(0x2212)) + "200"},
        // Arabic digits and separator, the sign first behind a letter mark.
        {"ar", 1420, QString::fromUtf8("\u0661\u066C\u0664\u0662\u0660")},
        {"ar", -1420, QString::fromUtf8("\u061C-\u0661\u066C\u0664\u0662\u0660")},
        {"C", 9375, "9,375"},
        {"C", -200, "-200"},
    };
    // Each row becomes a case named after its locale and score, such as "de -1234".
    for (const auto& row : rows)
        QTest::addRow("%s %d", row.locale, row.score) << row.locale << row.score << row.text;
}

void ScoreFormatTest::localesWriteTheirOwnNumbers()
{
    // Grouping, digits and sign all follow the locale's own rules.
    QFETCH(QString, locale);
    QFETCH(int, score);
    QFETCH(QString, text);
    // The C locale is built with QLocale::c(), and every other name is passed to QLocale.
    const QLocale chosen = locale == "C" ? QLocale::c() : QLocale(locale);
    QCOMPARE(QString::fromStdString(LocaleScoreFormatter(chosen)(score)), text);
}

void ScoreFormatTest::englishAndCStayAsBefore()
{
    // Plain English and the C locale write the score as the game always has.
    const ScoreFormatter before = GroupedInThrees();
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        const ScoreFormatter now = LocaleScoreFormatter(locale);
        // The list includes both int32 extremes, so the widest positive and negative values are
        // compared too.
        for (const std::int32_t score :
             {0, 7, -7, 999, 1000, -1000, 5000, 9375, -200, 123456, -1234567,
              std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()})
            QCOMPARE(now(score), before(score));
    }
}

QTEST_MAIN(ScoreFormatTest)
#include "tst_scoreformat.moc"
