/*
 * Scans the text once and copies each character into a new string. When a hyphen after a letter
 * ends its line and the next line starts with a lower-case letter, it drops the hyphen, the line
 * break and the blanks around them.
 */
#include "PageTextJoin.h"

namespace {

bool isHyphen(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0x00AD) || c == QChar(0x2010);
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Where the next line's first word starts after a hyphen at `hyphen`; -1 when the hyphen
// does not end its line.
qsizetype nextWordAfter(const QString& text, qsizetype hyphen)
{
    // Only spaces and tabs may sit between the hyphen and the line break; any other character
    // means the hyphen is inside its line.
    qsizetype at = hyphen + 1;
    while (at < text.size() && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        ++at;
    if (at >= text.size() || !isLineBreak(text.at(at)))
        return -1;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

}  // namespace

QString JoinLineEndHyphens(const QString& text)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isHyphen(text.at(i)) && i > 0 && text.at(i - 1).isLetter()) {
            const qsizetype next = nextWordAfter(text, i);
            if (next > 0 && next < text.size() && text.at(next).isLower()) {
                // After the loop's increment, i is the first letter of the next word, so "ma-\n
                // nip" becomes "manip".
                i = next - 1;
                continue;
            }
        }
        joined += text.at(i);
    }
    return joined;
}
