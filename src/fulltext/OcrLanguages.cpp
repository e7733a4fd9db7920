/*
 * Keeps one row of OCR languages per index in PDFIdx_Ocr. StoredOcrLanguages and LoadOcrLanguages
 * read it, and StoreOcrLanguages replaces it; when the value changes, it also clears the size and
 * modification stamps in PDFIdx_F so the next build reads the affected files again.
 */
#include "OcrLanguages.h"

#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"

QString StoredOcrLanguages(SqlConnection& db, const QString& index)
{
    SqlStatement select(db, QStringLiteral("SELECT Languages FROM PDFIdx_Ocr WHERE IndexNm = ?"));
    select.bindAll({index});
    // No row reads as an empty string, the same as an index with no languages.
    return select.step() ? select.text(0) : QString();
}

std::optional<QString> LoadOcrLanguages(SqlQuery& query, const QString& index, Ui& ui)
{
    return ReadFullText(query, ui, [&](SqlConnection& db) { return StoredOcrLanguages(db, index); });
}

void StoreOcrLanguages(SqlConnection& db, const QString& index, const QString& languages)
{
    // Files with pages that OCR read, or could read now, are read again at the next build.
    if (languages != StoredOcrLanguages(db, index)) {
        // Picks the files that have OCR pages, an unknown page count, or more pages than the rows
        // stored for them in PDFIdx_S (pages that gave no text); ?1 binds the one index value to
        // both places.
        SqlStatement unstamp(
            db,
            QStringLiteral("UPDATE PDFIdx_F SET FileSize = NULL, Modified = NULL"
                           " WHERE IndexNm = ?1 AND (OcrPages > 0 OR Pages IS NULL OR Pages > (SELECT count(*)"
                           " FROM PDFIdx_S s WHERE s.IndexNm = ?1 AND s.FileNm = PDFIdx_F.FileNm))"));
        unstamp.bindAll({index});
        unstamp.execute();
    }
    // Deleting and then inserting replaces the row, and empty languages leave no row at all; this
    // must come after the comparison above, which reads the old row.
    SqlStatement remove(db, QStringLiteral("DELETE FROM PDFIdx_Ocr WHERE IndexNm = ?"));
    remove.bindAll({index});
    remove.execute();
    if (languages.isEmpty())
        return;
    SqlStatement add(db, QStringLiteral("INSERT INTO PDFIdx_Ocr VALUES (?, ?)"));
    add.bindAll({index, languages});
    add.execute();
}
