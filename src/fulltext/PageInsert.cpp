/*
 * Inserts page rows into PDFIdx_S through one prepared statement, adding a fifth value, the folded
 * text, only when the connection is on a server.
 */
#include "PageInsert.h"

#include "core/SearchFolding.h"
#include "core/db/SqlConnection.h"

PageInsert::PageInsert(SqlConnection& db)
    : folded_(db.onServer()), insert_(db,
                                      folded_ ? QStringLiteral("INSERT INTO PDFIdx_S VALUES (?, ?, ?, ?, ?)")
                                              : QStringLiteral("INSERT INTO PDFIdx_S VALUES (?, ?, ?, ?)"))
{
}

void PageInsert::add(const QString& index, const QString& file, int page, const QString& text)
{
    // The values are bound by position: index, file, text, page, then the folded text when it is
    // used.
    QVariantList values = {index, file, text, page};
    if (folded_)
        values << FoldForSearch(text);
    insert_.reset();
    insert_.bindAll(values);
    insert_.execute();
}
