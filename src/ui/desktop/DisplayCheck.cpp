#include "ui/desktop/DisplayCheck.h"

#include "ui/desktop/VisibleText.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace gloam {

namespace {

// The value Qt reads for one of its own options (-name value or --name
// value); the last one given wins, as in Qt.
std::optional<QString> qtOption(const QStringList& arguments, QLatin1String name)
{
    std::optional<QString> value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument.size() == name.size() + 1 && argument.startsWith(QLatin1Char('-')) &&
            argument.mid(1) == name)
            value = arguments.at(++i);
    }
    return value;
}

// The platforms Qt is told to try, in order, when it is told at all:
// -platform, else QT_QPA_PLATFORM ("wayland;xcb" tries both).  Arguments
// after a colon ("xcb:nograb") are left out.
QStringList chosenPlatforms(const QStringList& arguments)
{
    QString list = qtOption(arguments, QLatin1String("platform"))
                       .value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    QStringList names;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    return names;
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + withVisibleControls(text) + QLatin1Char('\'');
}

// Why the X display cannot be used, or nothing when it can be opened.
std::optional<QString> xDisplayProblem(const QStringList& arguments)
{
    const std::optional<QString> option = qtOption(arguments, QLatin1String("display"));
    const QString name = option.value_or(qEnvironmentVariable("DISPLAY"));
    const QString source = option ? QStringLiteral("-display") : QStringLiteral("DISPLAY");
    if (name.isEmpty())
        return QStringLiteral("no display to show the game on (DISPLAY is not set).");
    const QByteArray local = name.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(local.constData(), nullptr);
    const bool broken = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (!broken)
        return std::nullopt;
    return QStringLiteral("cannot open the X display %1 named by %2.").arg(quoted(name), source);
}

// What the guard collects while Qt picks its platform plugin.
struct StartMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<StartMessage>* startMessages = nullptr;

// The text between the first pair of double quotes in text.
QString firstQuoted(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// One line from what Qt said on its way to giving up.
QString platformFailure(const QString& fatal)
{
    QStringList reasons;
    bool missingPlugin = false;
    for (const StartMessage& message : std::as_const(*startMessages)) {
        const QString& text = message.text;
        if (text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            reasons
                << QStringLiteral("Qt has no platform plugin %1").arg(quoted(firstQuoted(text)));
            missingPlugin = true;
        } else if (text.startsWith(QLatin1String("could not connect to display"))) {
            const QString name = text.section(QLatin1Char(' '), 5).trimmed();
            reasons
                << (name.isEmpty()
                        ? QStringLiteral("no X display is named (DISPLAY is not set)")
                        : QStringLiteral("the X display %1 cannot be opened").arg(quoted(name)));
        } else if (text.startsWith(QLatin1String("Could not load the Qt platform plugin")) &&
                   firstQuoted(text) != QLatin1String("xcb")) {
            reasons << QStringLiteral("Qt's platform plugin %1 could not start")
                           .arg(quoted(firstQuoted(text)));
        }
    }
    if (reasons.isEmpty())
        reasons << QStringLiteral("Qt could not start any platform plugin");
    QString line =
        QStringLiteral("no display to show the game on: ") + reasons.join(QStringLiteral("; "));
    const QLatin1String offered("Available platform plugins are: ");
    if (const qsizetype at = fatal.indexOf(offered); missingPlugin && at >= 0) {
        QString names = fatal.mid(at + offered.size()).trimmed();
        if (names.endsWith(QLatin1Char('.')))
            names.chop(1);
        line += QStringLiteral(" (Qt offers: %1)").arg(withVisibleControls(names));
    }
    return line + QLatin1Char('.');
}

void collectStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        startMessages->append({type, QByteArray(context.category), text});
        return;
    }
    const QByteArray line =
        (QStringLiteral("gloamreach: ") + platformFailure(text) + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    // Qt aborts once this returns; nothing of the program has started yet,
    // so there is nothing to keep.
    _exit(1);
}

std::function<void()>* displayLost = nullptr;
QtMessageHandler messagesBeforeWatch = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's X and Wayland plugins say this just before they end the process.
    if (type == QtWarningMsg && displayLost && *displayLost &&
        (text.startsWith(QLatin1String("The X11 connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection broke"))))
        std::exchange(*displayLost, {})();
    if (messagesBeforeWatch) {
        messagesBeforeWatch(type, context, text);
    } else {
        const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
    }
}

} // namespace

std::optional<QString> displayProblem(const QStringList& arguments)
{
    const QStringList platforms = chosenPlatforms(arguments);
    if (platforms.isEmpty()) {
        const bool xNamed = !qEnvironmentVariableIsEmpty("DISPLAY") ||
                            qtOption(arguments, QLatin1String("display"));
        if (!xNamed && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return QStringLiteral(
                "no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set).");
        // With a Wayland display Qt tries Wayland first; it may do without X.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return std::nullopt;
        return xDisplayProblem(arguments);
    }
    if (platforms == QStringList{QStringLiteral("xcb")})
        return xDisplayProblem(arguments);
    return std::nullopt;
}

DisplayStartGuard::DisplayStartGuard()
{
    startMessages = new QList<StartMessage>;
    qInstallMessageHandler(collectStartMessage);
}

DisplayStartGuard::~DisplayStartGuard()
{
    qInstallMessageHandler(nullptr);
    for (const StartMessage& message : std::as_const(*startMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete std::exchange(startMessages, nullptr);
}

void whenDisplayIsLost(std::function<void()> lost)
{
    if (!displayLost) {
        displayLost = new std::function<void()>;
        messagesBeforeWatch = qInstallMessageHandler(watchMessages);
    }
    *displayLost = std::move(lost);
}

} // namespace gloam
