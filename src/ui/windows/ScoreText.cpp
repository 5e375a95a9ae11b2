/*
 * Turns counts, scores, clock times and dates into the texts the score windows print, each by
 * calling a shared routine and converting its result to a QString.
 */
#include "ui/windows/ScoreText.h"

#include "records/ScoreReport.h"
#include "util/TextUtilities.h"

#include <QDateTime>

namespace gloam {

QString groupedInThrees(std::int64_t value)
{
    return QString::fromStdString(DigitsInThrees(value));
}

QString scoreText(const ScoreText& format, std::int32_t score)
{
    // An empty formatter falls back to grouping, so 12345 prints as "12,345".
    return format ? QString::fromStdString(format(score)) : groupedInThrees(score);
}

QString clockText(std::int64_t seconds)
{
    return QString::fromStdString(records::clockTime(seconds));
}

QString localDate(std::int64_t time)
{
    return QDateTime::fromSecsSinceEpoch(time).toLocalTime().date().toString(Qt::ISODate);
}

} // namespace gloam
