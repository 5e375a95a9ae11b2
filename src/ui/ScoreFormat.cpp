#include "ui/ScoreFormat.h"

namespace gloam {

ScoreFormatter LocaleScoreFormatter(const QLocale& locale)
{
    QLocale numbers = locale;
    // The C locale leaves out group separators unless asked; every locale groups here.
    numbers.setNumberOptions(QLocale::DefaultNumberOptions);
    return [numbers](std::int32_t score) { return numbers.toString(score).toStdString(); };
}

} // namespace gloam
