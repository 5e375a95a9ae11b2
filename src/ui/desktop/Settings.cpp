#include "ui/desktop/Settings.h"

#include "records/Locations.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

namespace gloam {

namespace {

const char* const PlayerNameKey = "player/name";

// Far beyond anything the game writes (a few hundred bytes): a file this
// large is not the game's, and reading it would slow every start.
constexpr qint64 MaxSettingsBytes = 1024 * 1024;

// Whether a line of an INI file is one QSettings could have written or a
// player could mean: blank, a [section], a comment, or key=value.
bool looksLikeSettingsLine(QStringView line)
{
    line = line.trimmed();
    return line.isEmpty() || line.startsWith(QLatin1Char('[')) ||
           line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) ||
           line.contains(QLatin1Char('='));
}

// Why the file at path cannot be the game's settings, as the end of "The
// settings file PATH ..."; empty when it can.
QString settingsFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("could not be read");
    if (info.size() > MaxSettingsBytes)
        return QStringLiteral("is too large to be the game's settings (over 1 MB)");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("could not be read");
    const QByteArray bytes = file.read(MaxSettingsBytes + 1);
    if (bytes.size() > MaxSettingsBytes)
        return QStringLiteral("is too large to be the game's settings (over 1 MB)");
    // Settings are UTF-8 text: no stray bytes and no control characters but
    // the line breaks and tabs of any text file.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    bool isText = !decoder.hasError();
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r') && c != QLatin1Char('\t'))
            isText = false;
    }
    bool continued = false;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        isText = isText && (continued || looksLikeSettingsLine(line));
        continued = line.trimmed().endsWith(QLatin1Char('\\'));
    }
    if (!isText)
        return QStringLiteral("does not hold settings (it is not a settings text)");
    const QSettings probe(path, QSettings::IniFormat);
    if (probe.status() != QSettings::NoError)
        return QStringLiteral("could not be read");
    return {};
}

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gloamreach/gloamreach.conf");
}

QString setAsideDamagedSettings()
{
    const QString path = settingsFile();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    const QString problem = settingsFileProblem(path);
    if (problem.isEmpty())
        return {};
    const QString stamp = QString::fromStdString(records::utcStamp(records::now()));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target) && n < 100; ++n)
        target = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // QFile::rename never replaces a file that is there.
    if (QFileInfo::exists(target) || !QFile::rename(path, target))
        return QStringLiteral("The settings file %1 %2, and it cannot be moved aside. It is left "
                              "as it is; the game plays with its usual settings and cannot keep "
                              "your choices.")
            .arg(path, problem);
    return QStringLiteral("The settings file %1 %2. It has been moved to %3, and new settings "
                          "have been started.")
        .arg(path, problem, target);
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
