/*
 * Reads and writes the per-file rows of PDFIdx_F for a full-text index. Each row's Outcome text
 * maps to FileOutcome through kOutcomeNames, so that table's order must match the enum, and
 * IndexedFile and OutcomeCounts turn the rows into lines for a person. IndexedFilesOf lists an
 * index's rows, and LoadIndexedFiles runs it through ReadFullText. OcrPageListOf writes the stored
 * list of pages OCR read, and OcrPagesOf reads it back. Files left out carry the outcome
 * 'password' or 'failed'; leftOutOf finds them for ForgetLeftOutBeyond, which deletes those no
 * longer listed, and for LeftOutAmong, which filters a list down to them.
 */
#include "IndexedFiles.h"

#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Position i holds the stored name of FileOutcome i, so the order here and in the enum must agree;
// these are the exact strings compared against the Outcome column.
constexpr std::array kOutcomeNames = {"indexed", "no text", "password", "failed"};

FileOutcome outcomeNamed(const QString& name)
{
    // A linear search over the names: the first match gives the enum by its position, e.g.
    // "password" at position 2 gives Password.
    for (size_t i = 0; i < kOutcomeNames.size(); ++i)
        if (name == QLatin1String(kOutcomeNames[i]))
            return static_cast<FileOutcome>(i);
    return FileOutcome::Failed;  // a name this version does not know: read it again
}

// "12 pages, 3 by OCR"; empty when the pages are not known.
QString pagesText(int pages, int ocrPages)
{
    // Callers pass -1 for a page count that was read as NULL, so an unknown count prints nothing.
    if (pages < 0)
        return {};
    QString text = QLocale().toString(pages) + (pages == 1 ? QStringLiteral(" page") : QStringLiteral(" pages"));
    if (ocrPages > 0)
        text += QStringLiteral(", %1 by OCR").arg(QLocale().toString(ocrPages));
    return text;
}

// Collects both left-out outcomes, password and failed, into a set, so a name that appears twice
// is kept once.
QSet<QString> leftOutOf(SqlConnection& db, const QString& index)
{
    QSet<QString> leftOut;
    SqlStatement select(
        db, QStringLiteral("SELECT FileNm FROM PDFIdx_F WHERE IndexNm = ? AND Outcome IN ('password', 'failed')"));
    select.bindAll({index});
    while (select.step())
        leftOut.insert(select.text(0));
    return leftOut;
}

}  // namespace

QString OutcomeName(FileOutcome outcome)
{
    // at() throws std::out_of_range for a value beyond the table instead of reading past the
    // array.
    return QLatin1String(kOutcomeNames.at(static_cast<size_t>(outcome)));
}

QString IndexedFile::description() const
{
    switch (outcome) {
    case FileOutcome::Indexed:
    case FileOutcome::NoText: {
        const QString counted = pagesText(pages, ocrPages);
        return counted.isEmpty() ? OutcomeName(outcome) : OutcomeName(outcome) + QStringLiteral(", ") + counted;
    }
    case FileOutcome::Password: return QStringLiteral("skipped for its password: ") + reason;
    case FileOutcome::Failed: break;
    }
    return QStringLiteral("failed: ") + reason;
}

OutcomeCounts::OutcomeCounts(const std::vector<IndexedFile>& files)
{
    for (const IndexedFile& file : files) {
        // The counters follow the enum order, so the outcome's value picks its own counter.
        std::array<int*, 4> counters = {&indexed, &noText, &password, &failed};
        *counters.at(static_cast<size_t>(file.outcome)) += 1;
        if (file.outcome == FileOutcome::Indexed) {
            // Only indexed files add to the page totals, and an unknown count (-1) adds nothing.
            pages += std::max(0, file.pages);
            ocrPages += file.ocrPages;
        }
    }
}

QString OutcomeCounts::line() const
{
    const QLocale locale;
    return QStringLiteral("Indexed: %1 (%2), no text: %3, password: %4, failed: %5")
        .arg(locale.toString(indexed), pagesText(pages, ocrPages), locale.toString(noText), locale.toString(password),
             locale.toString(failed));
}

std::vector<IndexedFile> IndexedFilesOf(SqlConnection& db, const QString& index)
{
    std::vector<IndexedFile> files;
    // The ORDER BY key is false (0) for the left-out outcomes and true (1) for the rest, so
    // password and failed rows come first and each group is sorted by file name; a NULL Pages
    // becomes -1.
    SqlStatement select(db,
                        QStringLiteral("SELECT FileNm, Outcome, Pages, OcrPages, Reason FROM PDFIdx_F"
                                       " WHERE IndexNm = ? ORDER BY Outcome NOT IN ('password', 'failed'), FileNm"));
    select.bindAll({index});
    while (select.step())
        files.push_back({select.text(0), outcomeNamed(select.text(1)),
                         select.isNull(2) ? -1 : static_cast<int>(select.integer(2)),
                         static_cast<int>(select.integer(3)), select.text(4)});
    return files;
}

std::optional<std::vector<IndexedFile>> LoadIndexedFiles(SqlQuery& query, const QString& index, Ui& ui)
{
    return ReadFullText(query, ui, [&](SqlConnection& db) { return IndexedFilesOf(db, index); });
}

QVariant OcrPageListOf(const std::vector<int>& pages)
{
    // No pages gives a null QVariant, so the column is stored as NULL rather than as an empty
    // list.
    if (pages.empty())
        return {};
    // Every number is framed by bars: pages 3 and 7 give "|3|7|".
    QString list = QStringLiteral("|");
    for (const int page : pages)
        list += QString::number(page) + QLatin1Char('|');
    return list;
}

QSet<int> OcrPagesOf(SqlConnection& db, const QString& index, const QString& file)
{
    SqlStatement select(db, QStringLiteral("SELECT OcrPageList FROM PDFIdx_F WHERE IndexNm = ? AND FileNm = ?"));
    select.bindAll({index, file});
    QSet<int> pages;
    // With no row for the file, the set stays empty. SkipEmptyParts drops the empty pieces that
    // the leading and trailing bars leave.
    if (select.step())
        for (const QString& page : select.text(0).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            pages.insert(page.toInt());
    return pages;
}

void ForgetLeftOutBeyond(SqlConnection& db, const QString& index, const QStringList& files)
{
    const QSet<QString> listed(files.begin(), files.end());
    const QSet<QString> leftOut = leftOutOf(db, index);
    SqlStatement forget(db, QStringLiteral("DELETE FROM PDFIdx_F WHERE IndexNm = ? AND FileNm = ?"));
    for (const QString& file : leftOut) {
        if (listed.contains(file))
            continue;
        // The one prepared DELETE is reset before each new binding, so it can run once per file.
        forget.reset();
        forget.bindAll({index, file});
        forget.execute();
    }
}

QStringList LeftOutAmong(SqlConnection& db, const QString& index, const QStringList& files)
{
    const QSet<QString> leftOut = leftOutOf(db, index);
    QStringList among;
    // Walks `files` rather than the set, so the result keeps the caller's order and any repeats.
    for (const QString& file : files)
        if (leftOut.contains(file))
            among << file;
    return among;
}
