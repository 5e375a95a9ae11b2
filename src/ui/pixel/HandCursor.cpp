#include "ui/pixel/HandCursor.h"

#include "ui/pixel/Pictures.h"

#include <QFile>
#include <QPixmap>

namespace gloam {

QCursor handCursor()
{
    static const QString resource = QStringLiteral(":/images/cursor_hand.png");
    if (!QFile::exists(resource))
        return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(picture(QStringLiteral("cursor_hand"))), 5, 0);
}

} // namespace gloam
