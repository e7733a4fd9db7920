/*
 * Builds the column titles, one file's fields and the total line for the list of files an index
 * item stands for.
 */
#include "IncludedFiles.h"

QStringList IncludedFileColumns()
{
    return {QStringLiteral("File Name"), QStringLiteral("File Path"), QStringLiteral("Author"),
            QStringLiteral("Title"),     QStringLiteral("Subject"),   QStringLiteral("Size"),
            QStringLiteral("Modified"),  QStringLiteral("Page Count")};
}

QStringList IncludedFileFields(const PdfInfoRow& row)
{
    // Fields come in the same order as the titles of IncludedFileColumns.
    return {row[PdfField::RecordTitle], row[PdfField::Path],     row[PdfField::Author],   row[PdfField::Title],
            row[PdfField::Subject],     row[PdfField::FileSize], row[PdfField::Modified], row[PdfField::PageCount]};
}

QString IncludedFilesTotal(qsizetype count)
{
    // Zero gives "Total: 0 file", and five gives "Total: 5 file(s)".
    return count == 0 ? QStringLiteral("Total: 0 file") : QStringLiteral("Total: %1 file(s)").arg(count);
}
