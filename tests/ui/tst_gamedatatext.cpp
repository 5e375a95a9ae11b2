// The game data document's bytes as the window hands them to the rules.
#include "data/GameData.h"
#include "ui/GameDataText.h"

#include <QFile>
#include <QtTest>

using namespace gloam;

namespace {

// Reads the whole built-in resource. A build without it stops the run through qFatal, so no test
// goes on to fail on empty bytes.
QByteArray shippedDocument()
{
    QFile file(QStringLiteral(":/gamedata.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The game data is not built in");
    return file.readAll();
}

} // namespace

class GameDataTextTest : public QObject {
    Q_OBJECT

private slots:
    void bytesDecodeAsWindows1252_data();
    void bytesDecodeAsWindows1252();
    void accentedDescriptionShowsWhole();
    void shippedDocumentIsUnchanged();
};

void GameDataTextTest::bytesDecodeAsWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("*Rat, Bat") << QString("*Rat, Bat");
    QTest::newRow("e acute") << QByteArray("caf\xE9") << QString::fromUtf8("café");
    // Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1, so 0x80 must give the euro
    // sign and not the control U+0080.
    QTest::newRow("euro") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("curly quotes") << QByteArray("\x93hi\x94") << QString::fromUtf8("“hi”");
    QTest::newRow("dash, ellipsis, trade mark")
        << QByteArray("\x96\x85\x99\x9F") << QString::fromUtf8("–…™Ÿ");
    // The five bytes Windows-1252 leaves unassigned map to the code point of the same value, so no
    // byte is dropped or replaced.
    QTest::newRow("undefined bytes keep their number")
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QStringView(u"\u0081\u008D\u008F\u0090\u009D").toString();
    QTest::newRow("latin-1 half") << QByteArray("\xA0\xC6\xFF") << QString::fromUtf8("\u00A0Æÿ");
    // The length 3 is passed explicitly because both constructors would otherwise stop at the
    // first NUL; the decoder must keep embedded NULs as characters.
    QTest::newRow("nul bytes") << QByteArray("a\0\0", 3) << QStringView(u"a\0\0", 3).toString();
}

void GameDataTextTest::bytesDecodeAsWindows1252()
{
    // Every byte of the document is one Windows-1252 character, never UTF-8.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeWindows1252(bytes), text);
    // GameDataText returns a std::string that fromStdString reads as UTF-8, so it must hold the
    // decoded text re-encoded as UTF-8.
    QCOMPARE(QString::fromStdString(GameDataText(bytes)), text);
}

void GameDataTextTest::accentedDescriptionShowsWhole()
{
    // A byte 0xE9 in a description shows as "é", also as the character a description line loses.
    QByteArray document = shippedDocument();
    const QByteArray first = "*The hallway winds on and on";
    const QByteArray third = "*This hallway bends";
    QVERIFY(document.contains(first) && document.contains(third));
    document.replace(first, "*The \x93hallway\x94 winds on and on past a caf\xE9");
    // The 0xE9 takes the place of the line's leading marker. The check below expects the rest to
    // begin with "This hallway", so the two-byte UTF-8 é must be dropped whole, with no stray byte
    // left behind.
    document.replace(third, "\xE9This hallway bends");

    GameTables tables;
    const auto error = LoadGameData(GameDataText(document), tables);
    QVERIFY2(!error, error ? error->message().c_str() : "");
    const QString description = QString::fromStdString(tables.RoomTable[0].Descriptions[1]);
    QVERIFY2(description.startsWith(QString::fromUtf8("The “hallway” winds on and on past a café")),
             qPrintable(description));
    QVERIFY(QString::fromStdString(tables.RoomTable[0].Descriptions[3]).startsWith("This hallway"));
}

void GameDataTextTest::shippedDocumentIsUnchanged()
{
    // The shipped text is plain ASCII: decoding changes none of its tables.
    const QByteArray bytes = shippedDocument();
    GameTables raw;
    GameTables decoded;
    // The first load reads the resource bytes as they are, the second BuiltInGameData's text; for
    // a plain ASCII document both must load and agree.
    QVERIFY(!LoadGameData(bytes.toStdString(), raw));
    QVERIFY(!LoadGameData(BuiltInGameData(), decoded));
    for (std::size_t type = 0; type < raw.RoomTable.size(); ++type) {
        QCOMPARE(decoded.RoomTable[type].Name, raw.RoomTable[type].Name);
        for (std::size_t d = 1; d <= 3; ++d)
            QCOMPARE(decoded.RoomTable[type].Descriptions[d], raw.RoomTable[type].Descriptions[d]);
    }
    // The monster names are compared as whole containers, so their order and count must match as
    // well.
    QVERIFY(decoded.MonsterNames == raw.MonsterNames);
}

QTEST_MAIN(GameDataTextTest)
#include "tst_gamedatatext.moc"
