// The pictures the program carries as ready pixels: each is its PNG in
// assets/images pixel for pixel, in the format the painter draws.
#include "ui/pixel/Pictures.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using gloam::hasPicture;
using gloam::picture;

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void storedPictureIsItsPng_data();
    void storedPictureIsItsPng();
    void drawingOnAPictureLeavesTheStoredOne();
    void missingPictureHasAStandIn();
};

void PicturesTest::storedPictureIsItsPng_data()
{
    QTest::addColumn<QString>("file");
    const QDir images(QStringLiteral(GLOAM_SOURCE_DIR "/assets/images"));
    const QStringList files = images.entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << images.filePath(file);
}

void PicturesTest::storedPictureIsItsPng()
{
    QFETCH(QString, file);
    const QString name = QFileInfo(file).completeBaseName();
    // Launchers take the largest icons from the icon theme; the program
    // never shows them.
    if (name == QLatin1String("icon_128") || name == QLatin1String("icon_256")) {
        QVERIFY(!hasPicture(name));
        return;
    }
    const QImage png(file, "PNG");
    QVERIFY(!png.isNull());
    // As the game once converted each PNG it read: transparency kept
    // premultiplied (the cursor and program icons), every other picture RGB32.
    const bool transparent =
        name.startsWith(QLatin1String("icon_")) || name.startsWith(QLatin1String("cursor"));
    const QImage expected = png.convertToFormat(transparent ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    QVERIFY(hasPicture(name));
    const QImage stored = picture(name);
    QCOMPARE(stored.format(), expected.format());
    QCOMPARE(stored.size(), expected.size());
    QVERIFY(stored == expected);
}

void PicturesTest::drawingOnAPictureLeavesTheStoredOne()
{
    // A picture is read in place: drawing on one must copy it first, never
    // write into the program's own pixels.
    const QImage before = picture(QStringLiteral("clock")).copy();
    QImage drawn = picture(QStringLiteral("clock"));
    QPainter(&drawn).fillRect(drawn.rect(), Qt::magenta);
    drawn.setPixel(0, 0, qRgb(1, 2, 3));
    QVERIFY(picture(QStringLiteral("clock")) == before);
    QVERIFY(drawn != before);
}

void PicturesTest::missingPictureHasAStandIn()
{
    QVERIFY(!hasPicture(QStringLiteral("no_such_picture")));
    const QImage standIn = picture(QStringLiteral("no_such_picture"));
    QCOMPARE(standIn.size(), QSize(16, 16));
    QCOMPARE(standIn.pixel(0, 0), qRgb(96, 96, 96));
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
