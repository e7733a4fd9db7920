#include "PageTextRule.h"

QString StoredPageText(const QString& pageText)
{
    QString text = pageText;
    // A NUL, which a damaged or hostile PDF may hold, is no text; a server cannot keep it.
    text.replace(QLatin1Char('\''), QLatin1Char(' '))
        .replace(QLatin1Char('"'), QLatin1Char(' '))
        .replace(QChar::Null, QLatin1Char(' '));
    text = text.simplified();
    return text.isEmpty() ? QString() : QLatin1Char(' ') + text + QLatin1Char(' ');
}
