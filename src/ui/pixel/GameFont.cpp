#include "ui/pixel/GameFont.h"

#include "ui/pixel/BakedFaces.h"
#include "ui/pixel/FontFingerprint.h"
#include "ui/pixel/GlyphCache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QWidget>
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

enum class FontState { NotLoaded, Waiting, Loaded };
FontState fontState = FontState::NotLoaded;

// Loads the faces once the first paint has been handed to the window
// system: a call queued from the first paint event runs after it.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &installGameFonts, Qt::QueuedConnection);
        }
        return false;
    }
};

// The baked glyphs stand for this machine's own: its fingerprint is the one
// taken where they were made, and the main window's face there was the
// Tahoma that installGameFonts() loads from that very file, which wins the
// pick wherever the file loads.
bool bakedFacesHold()
{
    const BakedFaces* baked = registeredBakedFaces();
    return baked && QLatin1String(baked->gameFamily) == QLatin1String("Tahoma") &&
           fontFingerprint() == baked->fingerprint;
}

bool hasFamily(const QStringList& families, const QString& name)
{
    return families.contains(name, Qt::CaseInsensitive);
}

QFont designFont(const QString& family)
{
    if (fontState != FontState::Waiting)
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
    if (fontState == FontState::Loaded)
        return;
    const bool waited = fontState == FontState::Waiting;
    fontState = FontState::Loaded;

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

    // Whatever was drawn from baked glyphs is drawn again from the faces
    // should any glyph differ from them.
    if (waited && !GlyphCache::bakedGlyphsMatch()) {
        qWarning("The prepared glyphs differ from this machine's fonts; redrawing");
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            window->update();
            for (QWidget* child : window->findChildren<QWidget*>())
                child->update();
        }
    }
}

void installGameFontsAfterFirstFrame()
{
    if (fontState != FontState::NotLoaded || !QCoreApplication::instance())
        return;
    if (!bakedFacesHold()) {
        installGameFonts();
        return;
    }
    fontState = FontState::Waiting;
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintWatch(QCoreApplication::instance()));
}

bool gameFontsWaiting()
{
    return fontState == FontState::Waiting;
}

QFont gameFont()
{
    static const QString family = [] {
        // While the faces wait, the pick made where the glyphs were baked,
        // which holds here (see bakedFacesHold()).
        if (gameFontsWaiting())
            return QString::fromLatin1(registeredBakedFaces()->gameFamily);
        installGameFonts();
        return PickFontName(QString::fromLatin1(GameFontNames));
    }();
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
