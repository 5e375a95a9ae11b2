#include "ui/desktop/ScaleFactor.h"

#include <QGuiApplication>
#include <QList>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

QByteArray wholeNumber(const QByteArray& number)
{
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return number;
    return QByteArray::number(std::max(1.0, std::round(std::min(value, 1000.0))), 'f', 0);
}

} // namespace

QByteArray WholeScaleFactors(const QByteArray& setting)
{
    QList<QByteArray> entries = setting.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.indexOf('=');
        entry = equals < 0 ? wholeNumber(entry)
                           : entry.left(equals + 1) + wholeNumber(entry.mid(equals + 1));
    }
    return entries.join(';');
}

void UseWholeScaleFactors()
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (qEnvironmentVariableIsSet(name))
            qputenv(name, WholeScaleFactors(qgetenv(name)));
    }
    // The desktop's factor (from its dots per inch) is rounded too; a policy
    // asked for in the environment would take precedence, so it goes.
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace gloam
