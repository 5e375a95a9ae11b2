/*
 * Opens a web or mail address with the desktop's default handler and refuses anything else.
 */
#include "ui/DesktopUtilities.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

namespace gloam {

bool OpenDocument(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Strict parsing plus the scheme check turns away file paths and other schemes; the scheme is
    // compared in lower case, so HTTPS also passes.
    if (!url.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
         scheme != QLatin1String("mailto"))) {
        qWarning("Refused to open %s: only web and mail addresses are opened",
                 qPrintable(target));
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}

} // namespace gloam
