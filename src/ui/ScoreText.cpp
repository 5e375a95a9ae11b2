/*
 * Turns scores, clock times and dates into text. A score goes through the given formatter, or is
 * grouped in threes with commas when none is set. Clock times are minutes and seconds, with hours
 * added from one hour up.
 */
#include "ui/ScoreText.h"

#include <QDateTime>

namespace gloam {

QString groupedInThrees(std::int64_t value)
{
    const bool negative = value < 0;
    // Negated as unsigned, so the most negative int64 still gets its magnitude without overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const QString digits = QString::number(magnitude);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains. Example: 1234567 gets commas
        // before indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString scoreText(const ScoreText& format, std::int32_t score)
{
    return format ? QString::fromStdString(format(score)) : groupedInThrees(score);
}

QString clockText(std::int64_t seconds)
{
    const bool negative = seconds < 0;
    const std::uint64_t total =
        negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const QString sign = negative ? QStringLiteral("-") : QString();
    const auto two = [](std::uint64_t n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    // Examples: 3725 gives 1:02:05, 125 gives 2:05, and -65 gives -1:05.
    if (total >= 3600)
        return sign + QString::number(total / 3600) + QLatin1Char(':') + two(total / 60 % 60) +
               QLatin1Char(':') + two(total % 60);
    return sign + QString::number(total / 60) + QLatin1Char(':') + two(total % 60);
}

QString localDate(std::int64_t time)
{
    // Seconds since the epoch are converted to the local time zone's date, written as yyyy-MM-dd.
    return QDateTime::fromSecsSinceEpoch(time).toLocalTime().date().toString(Qt::ISODate);
}

} // namespace gloam
