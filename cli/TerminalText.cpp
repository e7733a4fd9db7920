/*
 * Escapes control characters and line or paragraph separators for terminal output, and returns the
 * text untouched when none occurs. TerminalLine escapes each field before joining with tabs, so a
 * tab inside a field cannot add a column.
 */
#include "TerminalText.h"

#include <algorithm>

QString TerminalText(const QString& text, bool keepLineBreaks)
{
    const auto unsafe = [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.cbegin(), text.cend(), unsafe))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        // With keepLineBreaks, \n and \f pass through, but \r and tabs are still escaped.
        if (!unsafe(c) || (keepLineBreaks && (c == u'\n' || c == u'\f'))) {
            shown += c;
            continue;
        }
        switch (c.unicode()) {
        case '\t': shown += QStringLiteral("\\t"); break;
        case '\n': shown += QStringLiteral("\\n"); break;
        case '\r': shown += QStringLiteral("\\r"); break;
        case 0x1b: shown += QStringLiteral("\\e"); break;
        default:
            shown += c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                         : QStringLiteral("\\u{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

QString TerminalLine(const QStringList& fields)
{
    QStringList shown;
    shown.reserve(fields.size());
    for (const QString& field : fields)
        shown << TerminalText(field);
    return shown.join(QLatin1Char('\t'));
}
