#include "ui/Settings.h"

#include "records/Locations.h"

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

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
}

QString playerName()
{
    const QString stored = openSettings()->value(QLatin1String(PlayerNameKey)).toString().trimmed();
    if (!stored.isEmpty())
        return stored;
    return QString::fromStdString(records::defaultPlayerName());
}

void setPlayerName(const QString& name)
{
    const auto settings = openSettings();
    const QString trimmed = name.trimmed();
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
