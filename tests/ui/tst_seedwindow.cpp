// The seed entry: only a whole number from 0 to 4294967295 starts a game;
// anything else is explained in the window and nothing else happens.
#include "ui/pixel/PixelEntry.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/SpokenNotice.h"
#include "ui/windows/SeedWindow.h"

#include "ReaderView.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>

#include <QtTest>

using namespace gloam;

// Qt Test runs each private slot in turn, and a slot ending in _data fills the rows for the slot
// of the same name without that suffix, which then runs once per row.
class SeedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void readsSeeds_data();
    void readsSeeds();
    void badNumberIsExplainedInTheWindow();
    void everyExplanationFitsItsLine();
    void entryEditsASelection_data();
    void entryEditsASelection();
    void aScreenReaderReadsThePromptAndTheEntry_data();
    void aScreenReaderReadsThePromptAndTheEntry();
    void aRefusedNumberIsToldAtOnce();
};

void SeedWindowTest::readsSeeds_data()
{
    QTest::addColumn<QString>("typed");
    // The column is 64-bit because the largest seed, 4294967295, does not fit a signed 32-bit int;
    // -1 can then mark a refused row without clashing with any real seed.
    QTest::addColumn<qint64>("seed"); // -1: refused
    QTest::addColumn<QString>("error");
    const QString digits = "Digits only";
    QTest::newRow("zero") << "0" << qint64(0) << QString();
    // 4294967295 is 2^32 - 1, the top of the unsigned 32-bit range, so it must be taken, while the
    // "one past" row just below must be refused.
    QTest::newRow("largest") << "4294967295" << qint64(4294967295) << QString();
    // Blanks around the number are dropped before reading, so "  42 " gives 42, but blanks between
    // digits are refused (see "blank inside").
    QTest::newRow("blanks around") << "  42 " << qint64(42) << QString();
    // Leading zeros are read as decimal, not octal: "0007" gives 7.
    QTest::newRow("leading zeros") << "0007" << qint64(7) << QString();
    QTest::newRow("empty") << "" << qint64(-1) << "Type a whole number";
    QTest::newRow("only blanks") << "   " << qint64(-1) << "Type a whole number";
    QTest::newRow("one past") << "4294967296" << qint64(-1) << "Too large";
    // Twenty digits is beyond even the 64-bit range, and the expected answer is still "Too large",
    // not "Digits only" or a wrapped value.
    QTest::newRow("far past") << "99999999999999999999" << qint64(-1) << "Too large";
    // A sign makes the text non-digits even though "-1" and "+5" look numeric, so both get the
    // "Digits only" reason.
    QTest::newRow("negative") << "-1" << qint64(-1) << digits;
    QTest::newRow("plus sign") << "+5" << qint64(-1) << digits;
    QTest::newRow("decimal") << "1.5" << qint64(-1) << digits;
    QTest::newRow("grouped") << "1,000" << qint64(-1) << digits;
    QTest::newRow("hex") << "0x10" << qint64(-1) << digits;
    QTest::newRow("word") << "seed" << qint64(-1) << digits;
    QTest::newRow("blank inside") << "12 34" << qint64(-1) << digits;
    QTest::newRow("other digits") << QString::fromUtf8("\u0663") << qint64(-1) << digits;
}

void SeedWindowTest::readsSeeds()
{
    QFETCH(QString, typed);
    QFETCH(qint64, seed);
    QFETCH(QString, error);
    const SeedInput input = readSeed(typed);
    // A negative seed column means the row must be refused. Otherwise it must be read to exactly
    // that value.
    if (seed < 0) {
        QVERIFY(!input.seed);
        // The reason is checked by its start only, so the message may go on after it. QVERIFY2
        // prints the actual message if the check fails.
        QVERIFY2(input.error.startsWith(error), qPrintable(input.error));
        // Every refusal, whatever its reason, must also state the upper bound.
        QVERIFY(input.error.contains("4294967295"));
    } else {
        QVERIFY(input.seed);
        // The seed is checked for presence first, then dereferenced and widened to match the
        // column's type.
        QCOMPARE(qint64(*input.seed), seed);
        QVERIFY(input.error.isEmpty());
    }
}

void SeedWindowTest::badNumberIsExplainedInTheWindow()
{
    SeedWindow window;
    // Key clicks are sent only once the window is exposed, so they reach a shown entry.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(window.entry(), "12x");
    QTest::keyClick(window.entry(), Qt::Key_Return);
    // Still open, nothing taken, the reason in the window.
    QVERIFY(window.isVisible());
    // A result of 0 means Return on a refused number neither accepted nor closed the window.
    QCOMPARE(window.result(), 0);
    QVERIFY(window.message().startsWith("Digits only"));
    // Mending the number clears the message; Enter then starts.
    QTest::keyClick(window.entry(), Qt::Key_Backspace);
    QVERIFY(window.message().isEmpty());
    QTest::keyClick(window.entry(), Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.seed(), 12u);
}

// An explanation is read whole: none runs past the end of its line.
void SeedWindowTest::everyExplanationFitsItsLine()
{
    SeedWindow window;
    // The label is found by its object name, so renaming "MessageLabel" in the window breaks this
    // test.
    const auto* line = window.findChild<PixelLabel*>(QStringLiteral("MessageLabel"));
    QVERIFY(line);
    // The comparison uses unzoomed units: for example, a 300-pixel label at zoom 3 leaves 100 for
    // the text's advance.
    const int width = line->width() / window.zoom();
    // These three inputs produce the three refusal texts: "" gives "Type a whole number", "12x"
    // gives "Digits only" and "4294967296" gives "Too large".
    for (const char* typed : {"", "12x", "4294967296"}) {
        const QString text = readSeed(QString::fromLatin1(typed)).error;
        // This guards against passing trivially, since an empty text always fits.
        QVERIFY(!text.isEmpty());
        QVERIFY2(QFontMetrics(line->font()).horizontalAdvance(text) <= width, qPrintable(text));
    }
}

void SeedWindowTest::entryEditsASelection_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    // The modifiers are held as int so they can be ORed with a Qt::Key value into one list entry.
    // The test splits them apart again with QKeyCombination::fromCombined.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // The entry holds "12345" with the caret at its end; "777" is on the clipboard.
    QTest::newRow("select all, type") << QList<int>{ctrl | Qt::Key_A, Qt::Key_9} << "9"
                                      << "777";
    // Two Shift+Left presses select "45" from the end, and Backspace deletes just that selection,
    // leaving "123".
    QTest::newRow("shift-arrows, Backspace")
        << QList<int>{shift | Qt::Key_Left, shift | Qt::Key_Left, Qt::Key_Backspace} << "123"
        << "777";
    QTest::newRow("shift-Home, Delete") << QList<int>{shift | Qt::Key_Home, Qt::Key_Delete} << ""
                                        << "777";
    QTest::newRow("select all, paste") << QList<int>{ctrl | Qt::Key_A, ctrl | Qt::Key_V} << "777"
                                       << "777";
    // Ctrl+A selects everything, and Left then drops the selection with the caret at the start.
    // The 0 is therefore inserted before "12345" instead of replacing it.
    QTest::newRow("an arrow lets the selection go")
        << QList<int>{ctrl | Qt::Key_A, Qt::Key_Left, Qt::Key_0} << "012345"
        << "777";
    // Home and two Shift+Right presses select "12". Ctrl+X removes it, leaving "345", and puts
    // "12" on the clipboard in place of "777".
    QTest::newRow("cut") << QList<int>{Qt::Key_Home, shift | Qt::Key_Right, shift | Qt::Key_Right,
                                       ctrl | Qt::Key_X}
                         << "345"
                         << "12";
    // Shift+Left selects "5" and Ctrl+C copies it. End drops the selection, so Ctrl+V appends "5"
    // and gives "123455".
    QTest::newRow("copy") << QList<int>{shift | Qt::Key_Left, ctrl | Qt::Key_C, Qt::Key_End,
                                        ctrl | Qt::Key_V}
                          << "123455"
                          << "5";
}

void SeedWindowTest::entryEditsASelection()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    // The clipboard is reset on every row so that a cut or copy in an earlier row cannot change
    // what this row pastes or expects.
    QGuiApplication::clipboard()->setText(QStringLiteral("777"));
    PixelEntry entry;
    entry.setText(QStringLiteral("12345"));
    for (const int key : keys) {
        // This splits the stored int back into its key and modifiers for keyClick.
        const QKeyCombination combined = QKeyCombination::fromCombined(key);
        QTest::keyClick(&entry, combined.key(), combined.keyboardModifiers());
    }
    QCOMPARE(entry.text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Every row must end with nothing selected, including the rows that paste or type over a
    // selection.
    QVERIFY(!entry.hasSelectedText());
}

void SeedWindowTest::aScreenReaderReadsThePromptAndTheEntry_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    // selectionEnd is only read when selectionStart is 0 or more.
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<int>("selectionEnd");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("typed") << QList<int>{Qt::Key_6, Qt::Key_2} << "62" << 2 << -1 << -1;
    QTest::newRow("all selected") << QList<int>{Qt::Key_6, Qt::Key_2, ctrl | Qt::Key_A} << "62" << 2
                                  << 0 << 2;
    QTest::newRow("selected leftwards")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_3, shift | Qt::Key_Left, shift | Qt::Key_Left}
        << "123" << 1 << 1 << 3;
    QTest::newRow("taken back") << QList<int>{Qt::Key_6, Qt::Key_2, Qt::Key_Backspace} << "6" << 1
                                << -1 << -1;
}

// A screen reader hears the window's prompt as it opens, and finds the entry
// as a text field named "Seed" holding what was typed, its caret and its
// selection.
void SeedWindowTest::aScreenReaderReadsThePromptAndTheEntry()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    SeedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The prompt must be the only line read when the window opens.
    QCOMPARE(testing::linesReadOnOpening(&window),
             QStringList{QStringLiteral("The same seed gives the same dungeon.")});

    for (const int key : keys) {
        const QKeyCombination combined = QKeyCombination::fromCombined(key);
        QTest::keyClick(window.entry(), combined.key(), combined.keyboardModifiers());
    }
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(window.entry());
    QVERIFY(entry);
    QCOMPARE(entry->role(), QAccessible::EditableText);
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Seed"));
    QCOMPARE(entry->text(QAccessible::Value), text);
    QVERIFY(entry->state().editable);
    QAccessibleTextInterface* reading = entry->textInterface();
    QVERIFY(reading);
    // The count is in UTF-16 units, the same as QString::size.
    QCOMPARE(reading->characterCount(), text.size());
    QCOMPARE(reading->text(0, reading->characterCount()), text);
    // Out-of-range bounds must be clamped to the whole text, not refused or read past it.
    QCOMPARE(reading->text(-5, 99), text);
    QCOMPARE(reading->cursorPosition(), cursor);
    // A selection is reported only for rows that give a start, and then exactly one.
    QCOMPARE(reading->selectionCount(), selectionStart < 0 ? 0 : 1);
    // Starting at -1 keeps the values defined if selection() writes nothing. They are only
    // compared when a selection is expected.
    int start = -1;
    int end = -1;
    reading->selection(0, &start, &end);
    if (selectionStart >= 0) {
        QCOMPARE(start, selectionStart);
        QCOMPARE(end, selectionEnd);
    }
}

// A refused number is told to a screen reader at once, through the notice of
// the window behind when there is one (a notice inside the small window
// would be read with all the window shows), else through the window's own.
void SeedWindowTest::aRefusedNumberIsToldAtOnce()
{
    QWidget main;
    // The main widget owns the notice and deletes it when it goes.
    auto* behind = new SpokenNotice(&main);
    main.show();
    // The loop runs the same check twice: once with a window behind and once without. The cast
    // lets the initializer list deduce QWidget* for both items.
    for (QWidget* owner : {&main, static_cast<QWidget*>(nullptr)}) {
        SeedWindow window(owner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClicks(window.entry(), QStringLiteral("6x"));
        QTest::keyClick(window.entry(), Qt::Key_Return);
        // With an owner, the refusal must go to the owner's notice. Without one, it must go to a
        // notice the window holds itself.
        const auto* notice = owner ? behind : window.findChild<SpokenNotice*>();
        QVERIFY(notice);
        QCOMPARE(notice->accessibleName(), window.message());
        // Exactly one notice speaks: an owned window creates none of its own, and an unowned one
        // creates exactly one.
        QCOMPARE(window.findChildren<SpokenNotice*>().size(), owner ? 0 : 1);
    }
}

// QTEST_MAIN provides main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(SeedWindowTest)
#include "tst_seedwindow.moc"
