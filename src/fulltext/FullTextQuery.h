#pragma once

#include "core/Keywords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class SqlConnection;

// One stored page that a search found.
struct PageHit {
    QString indexName;
    QString fileName;
    int page = 0;

    bool operator==(const PageHit&) const = default;
};

// What a keyword is looked for as in a folded page: itself (blur), or with a blank on
// each side (word); folded as FoldForSearch folds.
QString SearchPattern(const QString& keyword, bool blur);

// Whether a keyword matches a stored page: it occurs in the page (blur), or with a blank on
// each side (word). Both are compared as FoldForSearch folds them, as the keyword index
// holds the pages; "%" and "_" are plain characters.
bool PageMatches(const QString& pageContent, const QString& keyword, bool blur);

// The pages of the named indexes that any keyword matches, ordered by index, file and
// page. When every pattern has three characters or more and they are rare, the keyword
// index picks the pages worth reading; otherwise every page of the indexes is read.
// `found`, when given, hears of each hit with the page's text (UTF-8) as it is read.
// Throws SqlError.
std::vector<PageHit> FullTextQuery(SqlConnection& db, const QStringList& indexNames, const QStringList& keywords,
                                   bool blur,
                                   const std::function<void(const PageHit&, QByteArrayView pageText)>& found = {});

// The same answer from reading every page of the named indexes: the yardstick.
std::vector<PageHit> ReferenceScan(SqlConnection& db, const QStringList& indexNames, const QStringList& keywords,
                                   bool blur);
