/*
 * Lists, deletes and prunes full-text indexes by working directly on the database connection. Two
 * small helpers run a statement with bound values or collect a select's first column, and neither
 * catches anything. Each public operation catches errors once, shows the error and reports Failed.
 * Deletion and optimisation split their work into separate transactions, page tables first and
 * definition tables last. A failure after the page transaction has committed therefore leaves the
 * definitions in place. Both operations ask the user first and hold a BusyScope while they run.
 */
#include "IndexManagement.h"

#include "FilesSeenHere.h"
#include "IndexDefinition.h"

#include "core/Ui.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/SqlTransaction.h"
#include "pdf/PdfCollectors.h"

namespace {

// Returns nothing, so a failed statement reaches callers only through the catch blocks in
// DeleteIndex and OptimizeIndexes.
void run(SqlConnection& db, const QString& sql, const QVariantList& values = {})
{
    SqlStatement statement(db, sql);
    statement.bindAll(values);
    statement.execute();
}

// Only column 0 is read, as text, one entry per row in result order.
QStringList column(SqlConnection& db, const QString& sql)
{
    QStringList values;
    SqlStatement select(db, sql);
    while (select.step())
        values << select.text(0);
    return values;
}

}  // namespace

QString IndexStatus(qsizetype availableFiles)
{
    // Zero files, for instance when every item's folder is gone, reads "Unavailable"; 3 reads "3
    // PDFs available".
    return availableFiles > 0 ? QString::number(availableFiles) + QStringLiteral(" PDFs available")
                              : QStringLiteral("Unavailable");
}

std::optional<std::vector<IndexSummary>> ListIndexes(SqlQuery& query, const Catalogue& catalogue, Ui& ui)
{
    if (ExecSql(query, QStringLiteral("SELECT * FROM PDFIdx_M ORDER BY IndexNm"), QStringLiteral("SELECT"), {}, ui)
        != 0)
        return std::nullopt;
    std::vector<IndexSummary> indexes;
    // Every master row is read before any items are loaded, because LoadIndexItems reuses the same
    // query and replaces its result set.
    for (; !query.atEnd(); query.next())
        indexes.push_back({query.text(QStringLiteral("IndexNm")),
                           query.text(QStringLiteral("FileCnt")),
                           query.text(QStringLiteral("Created")),
                           query.text(QStringLiteral("LastBuilt")),
                           {}});
    for (IndexSummary& index : indexes) {
        const std::optional<std::vector<IndexItem>> items = LoadIndexItems(query, index.name, ui);
        // One failed items load discards the whole list.
        if (!items)
            return std::nullopt;
        // Counts the expansion as it stands now, duplicates kept, so the figure can differ from
        // the stored fileCount.
        index.status = IndexStatus(ExpandIndexItems(catalogue, *items).files.size());
    }
    return indexes;
}

IndexChange DeleteIndex(SqlQuery& query, const QString& name, Ui& ui)
{
    if (ui.showMessage(Msg::ConfirmDeleteRecord) != Answer::Yes)
        return IndexChange::Declined;
    const BusyScope busy(ui);
    try {
        query.ensureOpen();
        SqlConnection& db = query.connection();
        // On a server this runs twice: once alone, then again inside the definition transaction to
        // catch pages written in between.
        const auto removePages = [&] {
            run(db, QStringLiteral("DELETE FROM PDFIdx_S WHERE IndexNm = ?"), {name});
            run(db, QStringLiteral("DELETE FROM PDFIdx_F WHERE IndexNm = ?"), {name});
            run(db, QStringLiteral("DELETE FROM PDFIdx_Ocr WHERE IndexNm = ?"), {name});
        };
        {
            SqlTransaction pages(db);
            removePages();
            pages.commit();
        }
        SqlTransaction definition(db);
        run(db, QStringLiteral("DELETE FROM PDFIdx_M WHERE IndexNm = ?"), {name});
        run(db, QStringLiteral("DELETE FROM PDFIdx_D WHERE IndexNm = ?"), {name});
        // Another member's build may have written pages in between: on a server they go
        // with the definition.
        if (db.onServer())
            removePages();
        definition.commit();
    } catch (const std::exception& error) {
        ShowFullTextError(ui, error, query.connection());
        return IndexChange::Failed;
    }
    return IndexChange::Done;
}

IndexChange OptimizeIndexes(SqlQuery& query, Ui& ui)
{
    if (ui.showMessage(Msg::AskOptimizeIndex) != Answer::Yes)
        return IndexChange::Declined;
    const BusyScope busy(ui);
    ui.progress(QStringLiteral("\n\n     Optimizing Full Text Index, Please Wait..."));
    IndexChange outcome = IndexChange::Done;
    try {
        query.ensureOpen();
        SqlConnection& db = query.connection();
        // Each distinct file is checked once, however many indexes hold it.
        const QStringList files = column(db, QStringLiteral("SELECT DISTINCT FileNm FROM PDFIdx_S ORDER BY FileNm"));
        QStringList invalid;
        CheckPdfsInOrder(files, [&](int i, bool valid) {
            // A file is dropped only when it is invalid and MayDropPagesOf allows it. The callback
            // always returns true, so every file is checked.
            if (!valid && MayDropPagesOf(db, files.at(i)))
                invalid << files.at(i);
            return true;
        });
        {
            SqlTransaction pages(db);
            for (const QString& file : std::as_const(invalid)) {
                // Deleting by FileNm removes the file's rows from every index, not from one.
                run(db, QStringLiteral("DELETE FROM PDFIdx_S WHERE FileNm = ?"), {file});
                run(db, QStringLiteral("DELETE FROM PDFIdx_F WHERE FileNm = ?"), {file});
            }
            pages.commit();
        }
        // Runs after pruning, so an index that lost its last pages here is removed too, and so is
        // any index that was never built.
        const QStringList empty = column(db,
                                         QStringLiteral("SELECT PDFIdx_M.IndexNm FROM PDFIdx_M WHERE NOT EXISTS"
                                                        " (SELECT 1 FROM PDFIdx_S"
                                                        " WHERE PDFIdx_S.IndexNm = PDFIdx_M.IndexNm)"));
        {
            SqlTransaction stamps(db);
            for (const QString& name : empty) {
                run(db, QStringLiteral("DELETE FROM PDFIdx_F WHERE IndexNm = ?"), {name});
                run(db, QStringLiteral("DELETE FROM PDFIdx_Ocr WHERE IndexNm = ?"), {name});
            }
            stamps.commit();
        }
        SqlTransaction definitions(db);
        for (const QString& name : empty) {
            run(db, QStringLiteral("DELETE FROM PDFIdx_M WHERE IndexNm = ?"), {name});
            run(db, QStringLiteral("DELETE FROM PDFIdx_D WHERE IndexNm = ?"), {name});
        }
        definitions.commit();
        // The server keeps its keyword index in shape by itself.
        if (!db.onServer())
            db.exec(QStringLiteral("INSERT INTO PDFIdx_S_Text (PDFIdx_S_Text) VALUES ('optimize')"));
    } catch (const std::exception& error) {
        ShowFullTextError(ui, error, query.connection());
        outcome = IndexChange::Failed;
    }
    // Runs after a failure as well, since the catch sets outcome instead of returning.
    ui.hideProgress();
    return outcome;
}
