/*
 * Turns the page hits of a full text search into result rows, one per run of pages of one file,
 * and fills each row's file columns from the PDF's information. SearchFullText checks the query
 * and runs FullTextQuery, optionally with a callback that gathers snippets hit by hit. It then
 * groups the hits with FullTextRowsOf and reads PDF information in row order. Each row keeps its
 * hit pages in a "|"-joined list that pagesOf parses and StepHitPage walks.
 */
#include "FullTextSearch.h"

#include "core/Ui.h"
#include "core/db/SqlQuery.h"
#include "pdf/PdfInfoReader.h"

namespace {

// Positions in FullTextRow::fields; the order matches the titles FullTextColumns returns, so each
// member is the index of its column.
enum Column { FileName, HitPages, FilePath, Modified, PdfTitle, PdfSubject, FileSize, Pages, FromIndex };

// Parses a list such as "|3|7|12|" into 3, 7, 12; the empty pieces at either end are skipped, and
// a piece that is not a number becomes 0.
std::vector<int> pagesOf(const QString& hitList)
{
    std::vector<int> pages;
    for (const QString& page : hitList.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        pages.push_back(page.toInt());
    return pages;
}

}  // namespace

QString FullTextRow::path() const
{
    return fields.value(FilePath);
}

QString FullTextRow::indexName() const
{
    return fields.value(FromIndex);
}

std::vector<int> FullTextRow::hitPages() const
{
    return pagesOf(hitList);
}

QStringList FullTextColumns()
{
    return {QStringLiteral("File Name"), QStringLiteral("Hit Pages"), QStringLiteral("File Path"),
            QStringLiteral("Modified"),  QStringLiteral("PDF Title"), QStringLiteral("PDF Subject"),
            QStringLiteral("File Size"), QStringLiteral("Pages"),     QStringLiteral("From Index")};
}

std::vector<FullTextRow> FullTextRowsOf(const std::vector<PageHit>& hits,
                                        const std::vector<std::vector<Snippet>>& snippets)
{
    // A new row whenever the file changes from one page to the next, whatever the index.
    std::vector<FullTextRow> rows;
    QString previous;
    int hitCount = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        const PageHit& hit = hits[i];
        // Hits with a blank file name get no row and leave previous unchanged.
        if (hit.fileName.trimmed().isEmpty())
            continue;
        if (rows.empty() || hit.fileName != previous) {
            FullTextRow row;
            // Every column starts empty; SearchFullText fills the file's information later.
            row.fields = QStringList(FullTextColumns().size());
            row.fields[FilePath] = hit.fileName;
            row.fields[FromIndex] = hit.indexName;
            row.hitList = QStringLiteral("|");
            rows.push_back(row);
            hitCount = 0;
        }
        FullTextRow& row = rows.back();
        // Pages 3 then 7 of one file give hitList "|3|7|" and Hit Pages "2".
        row.hitList += QString::number(hit.page) + QLatin1Char('|');
        row.fields[HitPages] = QString::number(++hitCount);
        // Snippets are taken by the hit's position i, so they must come in the same order as hits;
        // a shorter list leaves the later hits without snippets.
        if (i < snippets.size())
            row.snippets.push_back({hit.page, snippets[i]});
        previous = hit.fileName;
    }
    return rows;
}

FullTextSearchResult SearchFullText(SqlQuery& query, const QStringList& markedIndexes, const QString& text, bool blur,
                                    Ui& ui, bool withSnippets)
{
    FullTextSearchResult result;
    // The query is cut to kFullTextQueryLength characters before trimming. The checks below run on
    // the trimmed text, but the keywords are split from the untrimmed cut.
    const QString trimmed = text.left(kFullTextQueryLength).trimmed();
    const auto refuse = [&](Msg message) {
        ui.showMessage(message);
        result.shown = message;
        return result;
    };
    // Refusals are checked in this order: blank, quote, no marked index. Each shows its message
    // and returns a result with no rows.
    if (trimmed.isEmpty())
        return refuse(Msg::SpecifyOneItem);
    if (trimmed.contains(QLatin1Char('"')) || trimmed.contains(QLatin1Char('\'')))
        return refuse(Msg::QuotesIllegal);
    if (markedIndexes.isEmpty())
        return refuse(Msg::SpecifyIndexFirst);

    result.keywords = SplitKeywords(text.left(kFullTextQueryLength));
    result.blur = blur;
    std::vector<PageHit> hits;
    std::vector<std::vector<Snippet>> snippets;
    const auto snip = [&](const PageHit&, QByteArrayView page) {
        snippets.push_back(HitSnippets(QString::fromUtf8(page), result.keywords, blur));
    };
    try {
        query.ensureOpen();
        hits = FullTextQuery(query.connection(), markedIndexes, result.keywords, blur,
                             withSnippets ? std::function(snip) : nullptr);
    } catch (const std::exception& error) {
        ShowFullTextError(ui, error, query.connection());
        result.failed = true;
        return result;
    }
    result.rows = FullTextRowsOf(hits, snippets);
    QStringList paths;
    for (const FullTextRow& row : result.rows)
        paths << row.path();
    // Rows are reached by the position of their path in paths, which ReadPdfInfoInOrder passes as
    // i.
    ReadPdfInfoInOrder(paths, [&](int i, const PdfInfoRow& info) {
        QStringList& fields = result.rows[static_cast<size_t>(i)].fields;
        fields[FileName] = info[PdfField::RecordTitle];
        fields[Modified] = info[PdfField::Modified];
        fields[PdfTitle] = info[PdfField::Title];
        fields[PdfSubject] = info[PdfField::Subject];
        fields[FileSize] = info[PdfField::FileSize];
        fields[Pages] = info[PdfField::PageCount];
    });
    // For the query "tax" and three rows this gives "tax:  3 files found".
    result.countLine = result.rows.empty()
        ? trimmed + QStringLiteral(":  0 file found")
        : trimmed + QStringLiteral(":  ") + QString::number(result.rows.size()) + QStringLiteral(" files found");
    return result;
}

int StepHitPage(const QString& hitList, int currentPage, HitStep step)
{
    // With "|3|7|12|", Next from 12 gives 3 and Previous from 3 gives 3. Next or Previous from 5,
    // which is not in the list, gives 0. First and Last ignore the current page.
    const std::vector<int> pages = pagesOf(hitList);
    if (pages.empty())
        return 0;
    const auto at = std::find(pages.begin(), pages.end(), currentPage);
    switch (step) {
    case HitStep::First: return pages.front();
    case HitStep::Last: return pages.back();
    case HitStep::Next:
        if (at == pages.end())
            return 0;
        return std::next(at) == pages.end() ? pages.front() : *std::next(at);
    case HitStep::Previous:
        if (at == pages.end())
            return 0;
        return at == pages.begin() ? pages.front() : *std::prev(at);
    }
    // Reached only by a step value outside the four enum members.
    return 0;
}
