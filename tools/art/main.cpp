// Renders every picture of the game from the sources in this folder.
//
//   gloam-art render <images-dir> <docs-dir>   writes all pictures
//   gloam-art verify <images-dir> <docs-dir>   renders afresh and compares
//                                              with the files found there
//   gloam-art zoom <in.png> <out.png> <factor>  a blown-up copy for a close look
//   gloam-art preview <out.png> -               the icons over the room views
#include "IconSet.h"
#include "Render.h"
#include "Verify.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: gloam-art render|verify <images-dir> <docs-dir> [icons-dir]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && QString::fromLocal8Bit(argv[1]) == QLatin1String("zoom")) {
        // A look at a picture, blown up by a whole factor: zoom <in> <out> <factor>.
        QImage in(QString::fromLocal8Bit(argv[2]));
        if (const char* crop = std::getenv("GLOAM_ART_CROP")) { // "x,y,w,h"
            const QStringList r = QString::fromLocal8Bit(crop).split(QLatin1Char(','));
            if (r.size() == 4)
                in = in.copy(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
        }
        const int factor = std::atoi(argv[4]);
        if (in.isNull() || factor < 1 || factor > 16)
            return usage();
        return in.scaled(in.size() * factor).save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (argc < 4 || argc > 5)
        return usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString imagesDir = QString::fromLocal8Bit(argv[2]);
    const QString docsDir = QString::fromLocal8Bit(argv[3]);
    const QString iconsDir =
        argc == 5 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral(GLOAM_ART_ICONS_DIR);

    art::IconSet icons;
    QString error;
    if (!icons.load(iconsDir, &error)) {
        std::fprintf(stderr, "gloam-art: %s\n", qPrintable(error));
        return 1;
    }
    const std::vector<art::Picture> pictures = art::renderAll(icons);

    if (mode == QLatin1String("render")) {
        for (const art::Picture& p : pictures) {
            const QString dir = p.folder == QLatin1String("docs") ? docsDir : imagesDir;
            QDir().mkpath(dir);
            const QString path = QDir(dir).filePath(p.name + QStringLiteral(".png"));
            if (!p.image.save(path, "PNG")) {
                std::fprintf(stderr, "gloam-art: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        return 0;
    }
    if (mode == QLatin1String("preview")) {
        // Every icon over every room view, for judging how they read in play:
        // preview <out.png> <unused>.
        const QImage rooms = art::renderRooms();
        QImage sheet = art::blank(8 * 120, 4 * 120, {0, 0, 0});
        for (int band = 0; band < 4; ++band)
            for (int v = 0; v < 8; ++v) {
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 120; ++x)
                        art::put(sheet, v * 120 + x, band * 120 + y,
                                 art::pixel(rooms, v * 120 + x, y));
                for (int i = 0; i < 16; ++i) {
                    const int n = (band * 16 + i + v * 3) % art::kIconCount;
                    icons.draw(sheet, v * 120 + 6 + (i % 4) * 28, band * 120 + 6 + (i / 4) * 28, n);
                }
            }
        return sheet.save(imagesDir) ? 0 : 1;
    }
    if (mode == QLatin1String("verify")) {
        const QStringList problems = art::verify(pictures, imagesDir, docsDir);
        for (const QString& problem : problems)
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        if (problems.isEmpty())
            std::printf("all %zu pictures match their sources\n", pictures.size());
        for (const QString& line : art::colourReport(imagesDir))
            std::printf("%s\n", qPrintable(line));
        return problems.isEmpty() ? 0 : 1;
    }
    return usage();
}
