#include "FullTextQuery.h"

#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"

#include <unordered_set>

namespace {

// "?, ?, ?" for n values.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariantList valuesOf(const QStringList& texts)
{
    QVariantList values;
    for (const QString& text : texts)
        values << text;
    return values;
}

QString patternOf(const QString& keyword, bool blur)
{
    return blur ? keyword : QLatin1Char(' ') + keyword + QLatin1Char(' ');
}

// Letters compared without case: the lower-case mapping the keyword index folds with.
QString folded(const QString& text)
{
    return text.toLower();
}

// The smallest pattern the trigram index can look up.
constexpr qsizetype kIndexedPattern = 3;

}  // namespace

QStringList SplitKeywords(const QString& query)
{
    QStringList keywords = query.split(QLatin1Char(';'));
    for (QString& keyword : keywords)
        keyword = keyword.trimmed();
    return keywords;
}

bool PageMatches(const QString& pageContent, const QString& keyword, bool blur)
{
    return folded(pageContent).contains(folded(patternOf(keyword, blur)));
}

std::vector<PageHit> FullTextQuery(SqlConnection& db, const QStringList& indexNames, const QStringList& keywords,
                                   bool blur)
{
    if (indexNames.isEmpty() || keywords.isEmpty())
        return {};
    const QString inIndexes = QStringLiteral("s.IndexNm IN (%1)").arg(placeholders(indexNames.size()));
    std::unordered_set<qint64> found;
    QStringList scanned;  // patterns too short for the keyword index
    for (const QString& keyword : keywords) {
        const QString pattern = patternOf(keyword, blur);
        if (pattern.size() < kIndexedPattern) {
            scanned << folded(pattern);
            continue;
        }
        QString phrase = pattern;
        SqlStatement lookup(db,
                            QStringLiteral("SELECT s.rowid FROM PDFIdx_S_Text t JOIN PDFIdx_S s ON s.rowid = t.rowid"
                                           " WHERE t.PDFIdx_S_Text MATCH ? AND ")
                                + inIndexes);
        lookup.bindAll(
            QVariantList{QLatin1Char('"') + phrase.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')}
            + valuesOf(indexNames));
        while (lookup.step())
            found.insert(lookup.integer(0));
    }
    if (!scanned.isEmpty()) {
        SqlStatement scan(db, QStringLiteral("SELECT s.rowid, s.PageContent FROM PDFIdx_S s WHERE ") + inIndexes);
        scan.bindAll(valuesOf(indexNames));
        while (scan.step()) {
            const QString page = folded(scan.text(1));
            for (const QString& pattern : std::as_const(scanned)) {
                if (page.contains(pattern)) {
                    found.insert(scan.integer(0));
                    break;
                }
            }
        }
    }
    // The database puts the pages in order, as it compares the names.
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS FoundPages (PageRow INTEGER PRIMARY KEY);"
                           "DELETE FROM temp.FoundPages;"));
    {
        SqlStatement add(db, QStringLiteral("INSERT INTO temp.FoundPages VALUES (?)"));
        for (const qint64 row : found) {
            add.reset();
            add.bindAll({row});
            add.execute();
        }
    }
    std::vector<PageHit> hits;
    hits.reserve(found.size());
    SqlStatement ordered(db,
                         QStringLiteral("SELECT s.IndexNm, s.FileNm, s.PageIdx FROM temp.FoundPages f"
                                        " JOIN PDFIdx_S s ON s.rowid = f.PageRow"
                                        " ORDER BY s.IndexNm, s.FileNm, s.PageIdx"));
    while (ordered.step())
        hits.push_back({ordered.text(0), ordered.text(1), static_cast<int>(ordered.integer(2))});
    db.exec(QStringLiteral("DELETE FROM temp.FoundPages"));
    return hits;
}

std::vector<PageHit> ReferenceScan(SqlConnection& db, const QStringList& indexNames, const QStringList& keywords,
                                   bool blur)
{
    std::vector<PageHit> hits;
    if (indexNames.isEmpty())
        return hits;
    SqlStatement scan(db,
                      QStringLiteral("SELECT IndexNm, FileNm, PageIdx, PageContent FROM PDFIdx_S"
                                     " WHERE IndexNm IN (%1) ORDER BY IndexNm, FileNm, PageIdx")
                          .arg(placeholders(indexNames.size())));
    scan.bindAll(valuesOf(indexNames));
    while (scan.step()) {
        const QString page = scan.text(3);
        for (const QString& keyword : keywords) {
            if (PageMatches(page, keyword, blur)) {
                hits.push_back({scan.text(0), scan.text(1), static_cast<int>(scan.integer(2))});
                break;
            }
        }
    }
    return hits;
}
