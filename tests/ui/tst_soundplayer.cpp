// The sound player and its WAV reader.  The test machine has no audio
// output, so these check what the game relies on there: every sound is
// found and decoded, bad names and bad data are refused cleanly, and playing,
// replacing and stopping never fail.
#include "ui/sound/SoundOutput.h"
#include "ui/sound/SoundPlayer.h"

#include <QSignalSpy>

#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include <memory>

using gloam::decodeWav;
using gloam::SoundName;
using gloam::SoundPlayer;

namespace {

// WAV fields are little-endian, so the value is written low byte first into two bytes.
QByteArray le16(int value)
{
    QByteArray bytes(2, 0);
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

// The value is cut to 32 bits, so 0xffffffff comes out as four 0xff bytes.
QByteArray le32(qint64 value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian(quint32(value), bytes.data());
    return bytes;
}

// A chunk is its four-byte id, its body length, then the body, with one zero pad byte after an odd
// body; the length does not count the pad. For example, the 9-byte "INFOtext!" body becomes 4 + 4
// + 9 + 1 = 18 bytes.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray bytes = QByteArray(id) + le32(body.size()) + body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

// By default the block alignment is channels * bits / 8 and the byte rate is rate times that. Mono
// 16-bit at 22050 gives an alignment of 2 and a byte rate of 44100. Passing blockAlign lets a row
// write a deliberately mismatched value.
QByteArray formatBody(int encoding, int channels, int rate, int bits, int blockAlign = -1)
{
    if (blockAlign < 0)
        blockAlign = channels * bits / 8;
    return le16(encoding) + le16(channels) + le32(rate) + le32(qint64(rate) * blockAlign) +
           le16(blockAlign) + le16(bits);
}

QByteArray riff(const QByteArray& chunks)
{
    // The RIFF size counts the 4-byte "WAVE" tag plus all chunks, but not the 8 bytes of "RIFF"
    // and the size itself.
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

// A mono 16-bit sound of `frames` frames.
QByteArray plainWav(int frames)
{
    // The header comes to 12 + 24 + 8 = 44 bytes, followed by frames * 2 sample bytes.
    return riff(chunk("fmt ", formatBody(1, 1, 22050, 16)) +
                chunk("data", QByteArray(frames * 2, '\x01')));
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void everyNameResolvesToItsSamples_data();
    void everyNameResolvesToItsSamples();
    void soundNamesPlayTheirSounds();
    void unknownNamesAreIgnored_data();
    void unknownNamesAreIgnored();
    void playReplaceAndStop();
    void playingWarnsNoMore();
    void outputThatCannotOpenFailsOnce();
    void soundModulePlaysIntoAnyDevice();
    void missingSoundPartLeavesTheGameSilent();

    void decoderRefusesMalformedData_data();
    void decoderRefusesMalformedData();
    void decoderAcceptsWellFormedVariants_data();
    void decoderAcceptsWellFormedVariants();

private:
    // One player is shared by every slot that uses m_player, so a slot that plays on it stops it
    // again.
    std::unique_ptr<SoundPlayer> m_player;
};

void TestSoundPlayer::initTestCase()
{
    // The first player may warn once that there is no audio output.
    m_player = std::make_unique<SoundPlayer>();
}

void TestSoundPlayer::everyNameResolvesToItsSamples_data()
{
    QTest::addColumn<QString>("name");
    // Durations are approximate and are checked within 15%.
    QTest::addColumn<double>("seconds");
    QTest::newRow("begin") << "begin" << 0.73;
    QTest::newRow("move") << "move" << 0.08;
    QTest::newRow("nomove") << "nomove" << 0.23;
    QTest::newRow("trap") << "trap" << 0.45;
    QTest::newRow("hit") << "hit" << 0.28;
    QTest::newRow("kill") << "kill" << 0.28;
    QTest::newRow("magic") << "magic" << 0.42;
    QTest::newRow("potion") << "potion" << 0.68;
    QTest::newRow("special") << "special" << 0.24;
    QTest::newRow("end") << "end" << 3.40;
    // Names match regardless of case: "BEGIN" and "NoMove" find the lower-case sounds.
    QTest::newRow("upper case") << "BEGIN" << 0.73;
    QTest::newRow("mixed case") << "NoMove" << 0.23;
}

void TestSoundPlayer::everyNameResolvesToItsSamples()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);
    const gloam::DecodedSound* sound = m_player->sound(name);
    QVERIFY(sound);
    QCOMPARE(sound->format.sampleRate(), 22050);
    QCOMPARE(sound->format.channelCount(), 1);
    QCOMPARE(sound->format.sampleFormat(), QAudioFormat::Int16);

    // All of the file's samples, no more, no less.
    QFile file(":/sounds/" + name.toLower() + ".wav");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The decoded samples must equal everything after the first 44 bytes, which holds for a
    // resource laid out as the plain header plus data that plainWav builds.
    QCOMPARE(sound->samples, file.readAll().mid(44));
    // For example, for "end" the limit is 0.51, so anything from 2.89 to 3.91 seconds passes.
    QVERIFY2(qAbs(sound->seconds() - seconds) <= 0.15 * seconds,
             qPrintable(QString::number(sound->seconds())));
}

void TestSoundPlayer::soundNamesPlayTheirSounds()
{
    const QString expected[] = {"begin", "move",  "nomove", "trap",    "hit",
                                "kill",  "magic", "potion", "special", "end"};
    // Casting 0 to 9 walks the ten SoundName values in order, each paired with its name.
    for (int i = 0; i < 10; ++i) {
        const auto name = static_cast<SoundName>(i);
        QCOMPARE(SoundPlayer::nameOf(name), expected[i]);
        m_player->play(name);
        QCOMPARE(m_player->currentSound(), expected[i]);
    }
    m_player->stop();
}

void TestSoundPlayer::unknownNamesAreIgnored_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such sound") << "thunder";
    QTest::newRow("empty") << "";
    QTest::newRow("with extension") << "begin.wav";
    QTest::newRow("outside the folder") << "../gamedata";
    QTest::newRow("resource path") << ":/sounds/begin";
    // No trimming, paths or extensions are applied: only a bare sound name, in any case, resolves.
    QTest::newRow("blank padded") << " hit ";
}

void TestSoundPlayer::unknownNamesAreIgnored()
{
    QFETCH(QString, name);
    QVERIFY(!m_player->sound(name));
    // "hit" is played first, so the check below shows that an unknown name neither stops nor
    // replaces the current sound.
    m_player->play("hit");
    m_player->play(name);
    QCOMPARE(m_player->currentSound(), QString("hit"));
    m_player->stop();
}

void TestSoundPlayer::playReplaceAndStop()
{
    // A new sound replaces the old at once; stop() leaves nothing playing,
    // however often it is called; a sound after a stop plays normally.
    SoundPlayer player;
    // Stopping before anything has played is allowed and leaves no current sound.
    player.stop();
    QCOMPARE(player.currentSound(), QString());
    player.play("end");
    // Current names are reported in lower case whatever case was asked for.
    player.play("KILL");
    QCOMPARE(player.currentSound(), QString("kill"));
    player.stop();
    player.stop();
    QCOMPARE(player.currentSound(), QString());
    player.play(SoundName::Special);
    QCOMPARE(player.currentSound(), QString("special"));
    // The last index, 199, is odd, so "move" is played last.
    for (int i = 0; i < 200; ++i)
        player.play(i % 2 ? "move" : "nomove");
    QCOMPARE(player.currentSound(), QString("move"));
    // Whatever the output does meanwhile, the event loop goes on.
    QTest::qWait(50);
}

void TestSoundPlayer::playingWarnsNoMore()
{
    // The game goes on silently without an output, with one warning at most.
    QTest::failOnWarning(QRegularExpression(".*"));
    SoundPlayer player;
    for (int i = 0; i < 20; ++i)
        player.play(static_cast<SoundName>(i % 10));
    player.stop();
}

void TestSoundPlayer::outputThatCannotOpenFailsOnce()
{
    // A backend that cannot play reports it once; later sounds are skipped.
    // No output takes a format without a rate, a size or channels.
    gloam::SoundOutput output{QMediaDevices::defaultAudioOutput()};
    QSignalSpy failed(&output, &gloam::SoundOutput::failed);
    const QByteArray bytes(100, '\0');
    // A default QAudioFormat has no rate, sample size or channels, so the output cannot take it.
    output.requestPlay(QAudioFormat(), bytes);
    // The failure is reported through the event loop, so QTRY_COMPARE keeps processing events
    // until the count reaches 1.
    QTRY_COMPARE(failed.count(), 1);
    output.requestPlay(QAudioFormat(), bytes);
    output.requestStop();
    output.requestPlay(QAudioFormat(), bytes);
    // The wait gives any queued plays time to report, so a second failure would show in the count.
    QTest::qWait(20);
    QCOMPARE(failed.count(), 1);
}

void TestSoundPlayer::soundModulePlaysIntoAnyDevice()
{
    // The game's sound part, loaded from its file as the game loads it,
    // plays into whatever output the machine has (here none) without
    // failing more than once.
    const auto fromModule = [](gloam::SoundFailed failed, QString* why) {
        return gloam::openSoundModule(QStringLiteral(GLOAM_SOUND_MODULE), std::move(failed), why);
    };
    int failures = 0;
    QString why;
    auto backend = fromModule([&failures](const QString&) { ++failures; }, &why);
    QVERIFY2(backend, qPrintable(why));
    const gloam::DecodedSound* sound = m_player->sound(QStringLiteral("move"));
    QVERIFY(sound);
    backend->requestPlay(sound->format, sound->samples);
    QTest::qWait(100);
    backend->requestStop();
    backend->requestPlay(sound->format, sound->samples);
    QTest::qWait(50);
    // The backend is destroyed before counting, so a failure reported while it shuts down is
    // counted too.
    backend.reset();
    QVERIFY(failures <= 1);

    SoundPlayer player(fromModule);
    player.play(SoundName::Begin);
    // The output counts as opened after the first play even on a machine with no audio device.
    QVERIFY(player.outputOpened());
    QTest::qWait(100);
    player.play(SoundName::Move);
    player.stop();
    QCOMPARE(player.currentSound(), QString());
}

void TestSoundPlayer::missingSoundPartLeavesTheGameSilent()
{
    // Without its sound part the game plays on, silently.
    const auto missing = [](gloam::SoundFailed failed, QString* why) {
        return gloam::openSoundModule(QStringLiteral("/nonexistent/gloamreach/sound.so"),
                                      std::move(failed), why);
    };
    QString why;
    // An empty callback is passed. Only the returned reason is checked.
    QVERIFY(!missing({}, &why));
    QVERIFY2(why.startsWith(QLatin1String("the sound part cannot be loaded")), qPrintable(why));

    SoundPlayer player(missing);
    player.play(SoundName::Begin);
    // Opening is attempted and marked even though the module cannot load; hasOutput only turns
    // false once that attempt has failed, hence QTRY_VERIFY.
    QVERIFY(player.outputOpened());
    QTRY_VERIFY(!player.hasOutput());
    player.play(SoundName::Move);
    QCOMPARE(player.currentSound(), QStringLiteral("move"));
    // Switching the player off and on without any output must not fail.
    player.setEnabled(false);
    player.setEnabled(true);
    player.stop();
}

void TestSoundPlayer::decoderRefusesMalformedData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray format = chunk("fmt ", formatBody(1, 1, 22050, 16));
    const QByteArray data = chunk("data", QByteArray(100, '\0'));
    const QByteArray good = plainWav(50);

    QTest::newRow("empty") << QByteArray() << "too short";
    // Ten bytes are shorter than the 12-byte RIFF header.
    QTest::newRow("header cut short") << good.left(10) << "too short";
    // Only the first four bytes change, so everything else in the file is valid.
    QTest::newRow("not RIFF") << "RIFX" + good.mid(4) << "not a RIFF";
    // Bytes 8 to 11, where "WAVE" belongs, are replaced and the chunks are kept.
    QTest::newRow("not WAVE") << good.left(8) + "AVI " + good.mid(12) << "not a WAVE";
    QTest::newRow("no chunks") << riff({}) << "no format chunk";
    QTest::newRow("no format chunk") << riff(data) << "no format chunk";
    QTest::newRow("no data chunk") << riff(format) << "no data chunk";
    // The format body is cut to 14 of its 16 bytes, and the chunk's length field says 14, so the
    // chunk is whole but too small.
    QTest::newRow("format chunk too short")
        << riff(chunk("fmt ", formatBody(1, 1, 22050, 16).left(14)) + data) << "too short";
    // The 30 bytes are 12 of header, 8 of chunk header and only 10 of the 16-byte format body,
    // while the length field still says 16.
    QTest::newRow("cut inside the format chunk") << good.left(30) << "runs past the end";
    QTest::newRow("cut inside the data") << good.left(good.size() - 1) << "runs past the end";
    // The declared length is far past the 8 bytes that follow. The size must be checked without
    // wrapping around when added.
    QTest::newRow("huge chunk size")
        << riff(format + "data" + le32(0xffffffffLL) + QByteArray(8, '\0')) << "runs past the end";
    QTest::newRow("compressed (ADPCM)")
        << riff(chunk("fmt ", formatBody(2, 1, 22050, 4, 512)) + data) << "unsupported encoding";
    QTest::newRow("24-bit samples")
        << riff(chunk("fmt ", formatBody(1, 1, 22050, 24)) + data) << "unsupported encoding";
    QTest::newRow("64-bit float") << riff(chunk("fmt ", formatBody(3, 1, 22050, 64)) + data)
                                  << "unsupported encoding";
    // The block alignment of 2 is given explicitly because the default formula would yield 0 and
    // trip the alignment check instead of the channel check.
    QTest::newRow("no channels") << riff(chunk("fmt ", formatBody(1, 0, 22050, 16, 2)) + data)
                                 << "channel count";
    QTest::newRow("six channels") << riff(chunk("fmt ", formatBody(1, 6, 22050, 16)) + data)
                                  << "channel count";
    QTest::newRow("zero rate") << riff(chunk("fmt ", formatBody(1, 1, 0, 16)) + data)
                               << "sample rate";
    QTest::newRow("block alignment zero")
        << riff(chunk("fmt ", formatBody(1, 1, 22050, 16, 0)) + data) << "block alignment";
    // Stereo 16-bit needs an alignment of 4, so 2 is refused.
    QTest::newRow("block alignment wrong")
        << riff(chunk("fmt ", formatBody(1, 2, 22050, 16, 2)) + data) << "block alignment";
    // Encoding 0xfffe needs more bytes after the basic 16, and here there are none.
    QTest::newRow("extensible chunk too short")
        << riff(chunk("fmt ", formatBody(0xfffe, 1, 22050, 16)) + data) << "too short";
}

void TestSoundPlayer::decoderRefusesMalformedData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!decodeWav(bytes, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Passing no error pointer must refuse the data just the same.
    QVERIFY(!decodeWav(bytes)); // and without asking why
}

void TestSoundPlayer::decoderAcceptsWellFormedVariants_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<qint64>("frames");
    const QByteArray data = chunk("data", QByteArray(100, '\0'));
    // The 22 counts the bytes after it: 2 + 4 + 2 + 14 = 22.
    const QByteArray extensibleTail = le16(22) + le16(16) + le32(4) + le16(1) +
                                      QByteArray::fromHex("000000001000800000aa00389b71");

    QTest::newRow("mono 16-bit") << plainWav(50) << 22050 << 1 << int(QAudioFormat::Int16)
                                 << qint64(50);
    // At 1 byte per 8-bit mono frame, the 100 data bytes are 100 frames.
    QTest::newRow("8-bit at 11025 Hz") << riff(chunk("fmt ", formatBody(1, 1, 11025, 8)) + data)
                                       << 11025 << 1 << int(QAudioFormat::UInt8) << qint64(100);
    // Stereo 16-bit is 4 bytes a frame, so 100 bytes are 25 frames. The 32-bit float mono row
    // below gives 25 the same way.
    QTest::newRow("stereo 16-bit") << riff(chunk("fmt ", formatBody(1, 2, 44100, 16)) + data)
                                   << 44100 << 2 << int(QAudioFormat::Int16) << qint64(25);
    QTest::newRow("32-bit float") << riff(chunk("fmt ", formatBody(3, 1, 48000, 32)) + data)
                                  << 48000 << 1 << int(QAudioFormat::Float) << qint64(25);
    QTest::newRow("extensible PCM")
        << riff(chunk("fmt ", formatBody(0xfffe, 1, 22050, 16) + extensibleTail) + data) << 22050
        << 1 << int(QAudioFormat::Int16) << qint64(50);
    // The 4-byte "fact" chunk and the 9-byte "LIST" chunk, padded to 10, are skipped on the way to
    // "data".
    QTest::newRow("other chunks skipped, odd one padded")
        << riff(chunk("fmt ", formatBody(1, 1, 22050, 16)) + chunk("fact", le32(50)) +
                chunk("LIST", "INFOtext!") + data)
        << 22050 << 1 << int(QAudioFormat::Int16) << qint64(50);
    // Bytes past the length the RIFF header declares are ignored.
    QTest::newRow("padding after the RIFF data") << plainWav(50) + QByteArray(2, '\0') << 22050 << 1
                                                 << int(QAudioFormat::Int16) << qint64(50);
    // Seven bytes at 2 per frame make 3 whole frames. The odd last byte is dropped, not refused.
    QTest::newRow("partial last frame dropped")
        << riff(chunk("fmt ", formatBody(1, 1, 22050, 16)) + chunk("data", QByteArray(7, '\0')))
        << 22050 << 1 << int(QAudioFormat::Int16) << qint64(3);
    // A data chunk with no samples is accepted as zero frames.
    QTest::newRow("no samples") << plainWav(0) << 22050 << 1 << int(QAudioFormat::Int16)
                                << qint64(0);
}

void TestSoundPlayer::decoderAcceptsWellFormedVariants()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, sampleFormat);
    QFETCH(qint64, frames);
    QString error;
    const std::optional<gloam::DecodedSound> sound = decodeWav(bytes, &error);
    QVERIFY2(sound, qPrintable(error));
    QCOMPARE(sound->format.sampleRate(), rate);
    QCOMPARE(sound->format.channelCount(), channels);
    // The format is compared as an int because the column stores the enum as an int.
    QCOMPARE(int(sound->format.sampleFormat()), sampleFormat);
    QCOMPARE(sound->frameCount(), frames);
}

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
