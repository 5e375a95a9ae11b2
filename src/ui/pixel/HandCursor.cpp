/*
 * Uses the stored hand picture as the cursor when present, and Qt's pointing hand otherwise.
 */
#include "ui/pixel/HandCursor.h"

#include "ui/pixel/Pictures.h"

#include <QPixmap>

namespace gloam {

QCursor handCursor()
{
    if (!hasPicture(QStringLiteral("cursor_hand")))
        return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(picture(QStringLiteral("cursor_hand"))), 5, 0);
}

} // namespace gloam
