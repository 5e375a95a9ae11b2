/*
 * Finds the game's settings file and data folder under the platform's writable config and data
 * locations, opens the settings as an INI file, and keeps the player name in it. Each accessor
 * opens its own QSettings on the same path, so no settings object is shared between calls.
 * setAsideDamagedSettings renames a settings file that exists but cannot be parsed, so later opens
 * start from an empty file.
 */
#include "ui/Settings.h"

#include "records/Locations.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace gloam {

namespace {

const char* const PlayerNameKey = "player/name";

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gloamreach/gloamreach.conf");
}

QString setAsideDamagedSettings()
{
    const QString path = settingsFile();
    // A missing file is not damaged, so nothing is moved; an empty returned string means there is
    // nothing to tell the player.
    if (!QFileInfo::exists(path))
        return {};
    {
        // The probe lives in its own block, so it is gone before the file is renamed below.
        const QSettings probe(path, QSettings::IniFormat);
        if (probe.status() == QSettings::NoError)
            return {};
    }
    const QString stamp = QString::fromStdString(records::utcStamp(records::now()));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    // A clashing name gets a counter, trying stamp-2 up to stamp-99; if all of these exist, target
    // still exists and the rename is refused below.
    for (int n = 2; QFileInfo::exists(target) && n < 100; ++n)
        target = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // QFile::rename never replaces a file that is there.
    if (QFileInfo::exists(target) || !QFile::rename(path, target))
        return QStringLiteral("The settings file %1 cannot be read, and it cannot be moved aside. "
                              "It is left as it is; the game plays with its usual settings and "
                              "cannot keep your choices.")
            .arg(path);
    return QStringLiteral("The settings file %1 could not be read. It has been moved to %2, and "
                          "new settings have been started.")
        .arg(path, target);
}

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
}

QString playerName()
{
    // A stored name made only of spaces counts as none and falls back to the records default.
    const QString stored = openSettings()->value(QLatin1String(PlayerNameKey)).toString().trimmed();
    if (!stored.isEmpty())
        return stored;
    return QString::fromStdString(records::defaultPlayerName());
}

void setPlayerName(const QString& name)
{
    const auto settings = openSettings();
    const QString trimmed = name.trimmed();
    // A blank name removes the key rather than storing an empty string, so playerName returns the
    // default afterwards.
    if (trimmed.isEmpty())
        settings->remove(QLatin1String(PlayerNameKey));
    else
        settings->setValue(QLatin1String(PlayerNameKey), trimmed);
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/gloamreach");
}

} // namespace gloam
