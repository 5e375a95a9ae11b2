/*
 * Wraps the desktop services the game uses: opening an address in the user's browser or mail
 * program, finding standard folders by number, and asking the user for a folder. OpenDocument
 * opens only what IsOpenableDocument passes, which is web addresses with a host and mail addresses
 * containing an '@'; anything else is logged and refused. SpecialFolderPath maps a small set of
 * folder numbers onto Qt's standard locations and gives an empty string for the rest.
 */
#include "ui/desktop/DesktopUtilities.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>

#include <optional>

namespace gloam {

bool IsOpenableDocument(const QString& target)
{
    // Blanks and control characters have no place in an address and could
    // smuggle a second argument into whatever opens it.
    for (const QChar c : target)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    const QUrl url(target, QUrl::StrictMode);
    // StrictMode refuses loosely formed addresses instead of repairing them, and relative ones
    // have no scheme to check.
    if (!url.isValid() || url.isRelative())
        return false;
    // Lowercased so 'HTTPS' passes as 'https'; any scheme other than http, https and mailto,
    // including file, is refused.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return url.path().contains(QLatin1Char('@'));
    return false;
}

bool OpenDocument(const QString& target)
{
    if (!IsOpenableDocument(target)) {
        qWarning("Refused to open %s: only web and mail addresses are opened", qPrintable(target));
        return false;
    }
    // Parsed again in the same StrictMode, so the address that is opened is the one that was
    // checked.
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

void AddToRecentDocuments(const QString& path)
{
    Q_UNUSED(path);
}

namespace {

std::optional<QStandardPaths::StandardLocation> locationOf(std::int16_t folderId)
{
    switch (folderId) {
    case 0x00: // the desktop
    case 0x10: // the desktop's folder
        return QStandardPaths::DesktopLocation;
    case 0x02:
        return QStandardPaths::ApplicationsLocation;
    case 0x05:
        return QStandardPaths::DocumentsLocation;
    case 0x0d:
        return QStandardPaths::MusicLocation;
    case 0x0e:
        return QStandardPaths::MoviesLocation;
    case 0x14:
        return QStandardPaths::FontsLocation;
    case 0x1a: // settings that travel with the user
        return QStandardPaths::GenericConfigLocation;
    case 0x1c: // data that stays on this machine
        return QStandardPaths::GenericDataLocation;
    case 0x20:
        return QStandardPaths::GenericCacheLocation;
    case 0x27:
        return QStandardPaths::PicturesLocation;
    case 0x28:
        return QStandardPaths::HomeLocation;
    // Any number not listed has no location.
    default:
        return std::nullopt;
    }
}

} // namespace

QString SpecialFolderPath(std::int16_t folderId)
{
    const auto location = locationOf(folderId);
    // An unknown number, or a location the platform cannot give, yields an empty path.
    return location ? QStandardPaths::writableLocation(*location) : QString();
}

QString BrowseForFolder(QWidget* ownerWindow, const QString& title)
{
    // The dialog starts at the desktop and shows folders only; an empty string means it was
    // cancelled.
    return QFileDialog::getExistingDirectory(
        ownerWindow, title, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        QFileDialog::ShowDirsOnly);
}

} // namespace gloam
