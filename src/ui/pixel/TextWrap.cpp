#include "ui/pixel/TextWrap.h"

#include "ui/pixel/GlyphCache.h"

namespace gloam {

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Greedy word wrap of one paragraph (no line breaks in it).  Widths add up
// glyph by glyph, so a line's width is kept as it grows.
void wrapParagraph(const QString& paragraph, const GlyphCache& metrics, int width,
                   QStringList& lines)
{
    QString line; // the words placed on the current line, with their spaces
    int lineWidth = 0;
    int position = 0;
    const int length = int(paragraph.size());
    while (position < length) {
        int wordStart = position;
        while (wordStart < length && paragraph.at(wordStart) == QLatin1Char(' '))
            ++wordStart;
        int wordEnd = wordStart;
        while (wordEnd < length && paragraph.at(wordEnd) != QLatin1Char(' '))
            ++wordEnd;
        const QStringView spaces = QStringView(paragraph).mid(position, wordStart - position);
        const QStringView word = QStringView(paragraph).mid(wordStart, wordEnd - wordStart);
        position = wordEnd;

        const int spacesWidth = metrics.width(spaces);
        if (word.isEmpty()) { // trailing blanks: kept if they fit, never wrapped
            if (lineWidth + spacesWidth <= width)
                line += spaces;
            break;
        }
        const int wordWidth = metrics.width(word);
        if (lineWidth + spacesWidth + wordWidth <= width) {
            line += spaces;
            line += word;
            lineWidth += spacesWidth + wordWidth;
            continue;
        }
        // The paragraph's leading blanks stay with its first word.
        QString rest = line + spaces.toString() + word.toString();
        if (!line.isEmpty()) {
            lines.append(line);
            if (wordWidth <= width) {
                line = word.toString();
                lineWidth = wordWidth;
                continue;
            }
            rest = word.toString();
        }
        // The word does not fit a line of its own: break it between
        // characters.
        line.clear();
        lineWidth = 0;
        while (!rest.isEmpty()) {
            qsizetype take = 0;
            int taken = 0;
            while (take < rest.size()) {
                const int next = metrics.width(QStringView(rest).mid(take, 1));
                if (take > 0 && taken + next > width)
                    break;
                taken += next;
                ++take;
            }
            if (take == rest.size()) {
                line = rest;
                lineWidth = taken;
                break;
            }
            lines.append(rest.left(take));
            rest.remove(0, take);
        }
    }
    lines.append(line);
}

} // namespace

QStringList WrapMessage(const QString& message, const QFont& font, int width)
{
    const GlyphCache& metrics = GlyphCache::forFont(font);
    QStringList lines;
    int start = 0;
    const int length = int(message.size());
    while (true) {
        int end = start;
        while (end < length && !isBreak(message.at(end)))
            ++end;
        wrapParagraph(message.mid(start, end - start), metrics, width, lines);
        if (end >= length)
            break;
        // CR LF is one break; so is a lone CR or LF.
        start = end + 1;
        if (message.at(end) == QLatin1Char('\r') && start < length &&
            message.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

} // namespace gloam
