#include "ui/pixel/GameFont.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QtDebug>

namespace gloam {

namespace {

// Faces made to the metrics of the design faces, where Debian's font packages
// put them.  Wine's Tahoma keeps Tahoma's widths; Liberation Sans keeps
// Arial's.
const char* const WineFontDirectory = "/usr/share/wine/fonts";
const char* const WineFontFiles[] = {"tahoma.ttf", "tahomabd.ttf"};

// Stand-ins for each design name that may be missing, best first.
struct Substitute {
    const char* name;
    QStringList faces;
};

const QList<Substitute>& substitutes()
{
    static const QList<Substitute> list = {
        {"Tahoma", {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {"Arial",
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Tahoma")}},
        {"MS Sans Serif",
         {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
    };
    return list;
}

bool hasFamily(const QStringList& families, const QString& name)
{
    return families.contains(name, Qt::CaseInsensitive);
}

QFont designFont(const QString& family)
{
    installGameFonts();
    QFont font(family);
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

} // namespace

QString FontStandIn(const QString& designName, const QStringList& families)
{
    if (hasFamily(families, designName))
        return {};
    for (const Substitute& substitute : substitutes()) {
        if (designName.compare(QLatin1String(substitute.name), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& face : substitute.faces) {
            if (hasFamily(families, face))
                return face;
        }
    }
    return {};
}

QString PickFontName(const QString& names, const QStringList& families)
{
    const QStringList candidates = names.split(QLatin1Char('|'));
    for (const QString& candidate : candidates) {
        for (const QString& family : families) {
            if (candidate.compare(family, Qt::CaseInsensitive) == 0)
                return family;
        }
    }
    return candidates.last();
}

QString PickFontName(const QString& names)
{
    return PickFontName(names, QFontDatabase::families());
}

void installGameFonts()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    const QDir wine(QString::fromLatin1(WineFontDirectory));
    for (const char* file : WineFontFiles) {
        const QString path = wine.filePath(QString::fromLatin1(file));
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) < 0)
            qWarning("Could not load the font %s", qPrintable(path));
    }

    // A design name that is still missing resolves to the closest face we do
    // have rather than to the system's default sans, which is much wider.
    const QStringList families = QFontDatabase::families();
    for (const Substitute& substitute : substitutes()) {
        const QString name = QString::fromLatin1(substitute.name);
        const QString standIn = FontStandIn(name, families);
        if (!standIn.isEmpty())
            QFont::insertSubstitution(name, standIn);
    }
}

QFont gameFont()
{
    installGameFonts();
    static const QString family = PickFontName(QString::fromLatin1(GameFontNames));
    return designFont(family);
}

QFont dialogFont()
{
    return designFont(QStringLiteral("Arial"));
}

int gameLineSpacing()
{
    return 13;
}

} // namespace gloam
