#include "PageTextRule.h"

QString StoredPageText(const QString& pageText)
{
    QString text = pageText;
    text.replace(QLatin1Char('\''), QLatin1Char(' ')).replace(QLatin1Char('"'), QLatin1Char(' '));
    text = text.simplified();
    return text.isEmpty() ? QString() : QLatin1Char(' ') + text + QLatin1Char(' ');
}
