/*
 * Splits a search text into trimmed keywords and keeps the empty ones.
 */
#include "Keywords.h"

QStringList SplitKeywords(const QString& text)
{
    QStringList keywords = text.split(QLatin1Char(';'));
    for (QString& keyword : keywords)
        keyword = keyword.trimmed();
    return keywords;
}
