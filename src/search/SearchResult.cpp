/*
 * Builds the count texts shown for a search result.
 */
#include "SearchResult.h"

QString FoundText(const SearchResult& result)
{
    return QString::number(result.found());
}

QString ExcludedNotice(const SearchResult& result)
{
    // Empty for zero excluded files; three give "(3 invalid PDFs excluded)".
    return result.excluded >= 1
        ? QStringLiteral("(") + QString::number(result.excluded) + QStringLiteral(" invalid PDFs excluded)")
        : QString();
}
