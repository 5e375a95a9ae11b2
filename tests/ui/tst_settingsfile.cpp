// A settings file the game cannot read is moved aside under a dated name,
// never overwritten or deleted; the game starts with fresh settings and says
// once, in plain words, where the old file went.
#include "GameRig.h"
#include "TestHome.h"

#include "ui/desktop/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace gloam;
using gloam::testing::WindowCloser;

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<gloam::testing::TestHome>();
        QVERIFY(m_home->isValid());
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    }

    void unreadableFileIsMovedAsideAndTold_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Not INI: a section header that never closes.
        QTest::newRow("not an INI file") << QByteArray("[general\nsound=false\nzoom=3\n\x01\xff");
        // Nothing can be read where the file should be.
        QTest::newRow("a folder in its place") << QByteArray();
        // Junk that QSettings itself would read without a word.
        QByteArray junk(4096, '\0');
        quint32 draw = 2026;
        for (char& byte : junk) {
            draw = draw * 1664525u + 1013904223u;
            byte = char(draw >> 24);
        }
        QTest::newRow("4 KB of random bytes") << junk;
        QTest::newRow("plain text") << QByteArray("Dear diary,\ntoday I played a game.\n");
        // Well-formed, but far larger than the game's settings ever are.
        QTest::newRow("beyond 1 MB") << QByteArray("[General]\nsound=false\nnote=") +
                                            QByteArray(1024 * 1024, 'a') + QByteArray("\n");
    }

    void unreadableFileIsMovedAsideAndTold()
    {
        QFETCH(QByteArray, content);
        const QString path = settingsFile();
        if (content.isEmpty()) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        QStringList told;
        {
            GameWindow window(std::make_unique<SeededRandom>(1), nullptr);
            window.setProblemHandler([&](const QString& text) { told << text; });
            window.view().setQuitHandler([] {});
            QFile data(QStringLiteral(":/gamedata.txt"));
            QVERIFY(data.open(QIODevice::ReadOnly));
            WindowCloser titleScreen;
            QVERIFY(!window.start(data.readAll().toStdString()));
            // Fresh settings: the sound is on as on a first start.
            QVERIFY(window.soundOn());
            window.setSoundOn(false);
        }

        QCOMPARE(told.size(), 1);
        const QStringList aside = QDir(QFileInfo(path).path())
                                      .entryList({QStringLiteral("gloamreach.conf.damaged-*")},
                                                 QDir::Files | QDir::Dirs | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        const QString moved = QFileInfo(path).path() + QLatin1Char('/') + aside.front();
        QVERIFY2(told.front().contains(path) && told.front().contains(moved),
                 qPrintable(told.front()));
        // The old file is kept as it was; the new one is readable and used.
        if (!content.isEmpty()) {
            QFile old(moved);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), content);
        }
        QSettings fresh(path, QSettings::IniFormat);
        QCOMPARE(fresh.status(), QSettings::NoError);
        QCOMPARE(fresh.value(QStringLiteral("sound")).toBool(), false);

        // A second damaged file beside the first gets a name of its own.
        QFile again(path);
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write("[broken");
        again.close();
        QVERIFY(!setAsideDamagedSettings().isEmpty());
        QCOMPARE(QDir(QFileInfo(path).path())
                     .entryList({QStringLiteral("gloamreach.conf.damaged-*")},
                                QDir::Files | QDir::Dirs | QDir::Hidden)
                     .size(),
                 2);
    }

    void readableFileIsLeftAlone()
    {
        QVERIFY(setAsideDamagedSettings().isEmpty()); // no file yet
        {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("sound"), false);
            settings.setValue(
                QStringLiteral("player/name"),
                QStringLiteral("\U0001F600\U0001F409 Dragon \u05E9\u05DC\u05D5\u05DD"));
        }
        // Comments and a name typed in by hand, in UTF-8, are settings too.
        {
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::Append));
            file.write("; my own note\n[extra]\nname=Zo\xc3\xab \xf0\x9f\x98\x80 ok\n");
        }
        QVERIFY(setAsideDamagedSettings().isEmpty());
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("sound").toBool(), false);
    }

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
};

QTEST_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
