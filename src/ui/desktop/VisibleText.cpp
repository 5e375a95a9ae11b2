/*
 * Copies text, writing each control character (below 0x20, or 0x7F to 0x9F) as \xHH; a newline
 * becomes \x0a.
 */
#include "ui/desktop/VisibleText.h"

namespace gloam {

QString withVisibleControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            out += QStringLiteral("\\x%1").arg(static_cast<int>(code), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace gloam
