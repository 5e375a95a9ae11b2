// Renders every picture of the game from the sources in this folder.
//
//   gloam-art render <images-dir> <docs-dir>   writes all pictures
//   gloam-art verify <images-dir> <docs-dir>   renders afresh and compares
//                                              with the files found there
//   gloam-art zoom <in.png> <out.png> <factor>  a blown-up copy for a close look
#include "IconSet.h"
#include "Render.h"
#include "Verify.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

int usage() {
    std::fprintf(stderr, "usage: gloam-art render|verify <images-dir> <docs-dir> [icons-dir]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && QString::fromLocal8Bit(argv[1]) == QLatin1String("zoom")) {
        // A look at a picture, blown up by a whole factor: zoom <in> <out> <factor>.
        const QImage in(QString::fromLocal8Bit(argv[2]));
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
    if (mode == QLatin1String("verify")) {
        const QStringList problems = art::verify(pictures, imagesDir, docsDir);
        for (const QString& problem : problems)
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        if (problems.isEmpty())
            std::printf("all %zu pictures match their sources\n", pictures.size());
        return problems.isEmpty() ? 0 : 1;
    }
    return usage();
}
