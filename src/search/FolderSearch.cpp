/*
 * Searches the PDF files under the chosen folders and builds result rows from each file's
 * information. SearchFolders walks each distinct folder, keeps the files whose names end in
 * ".pdf", and reads them in order through ReadPdfInfoInOrder. Files that are not valid are counted
 * as excluded, and the others are tested by passes against their information row. The progress
 * display lasts only for the walk and the read, and the folder list is saved after it closes. No
 * record ids or keys are filled, since the rows stand for files.
 */
#include "FolderSearch.h"

#include "SearchProgress.h"

#include "SearchFolders.h"
#include "core/Keywords.h"
#include "core/Ui.h"
#include "pdf/PdfInfoReader.h"

#include <QDirIterator>

namespace {

QStringList columns()
{
    // The same order as rowOf builds a row.
    return {
        QStringLiteral("File Name"),         QStringLiteral("File Path"),          QStringLiteral("File Size"),
        QStringLiteral("Last Created Date"), QStringLiteral("Last Modified Date"), QStringLiteral("Last Accessed Date"),
        QStringLiteral("Title(PDF)"),        QStringLiteral("Subject(PDF)"),       QStringLiteral("Author(PDF)"),
        QStringLiteral("Keywords(PDF)"),     QStringLiteral("Version(PDF)"),       QStringLiteral("Page Count(PDF)"),
        QStringLiteral("Producer(PDF)"),     QStringLiteral("Creator(PDF)"),       QStringLiteral("Security(PDF)")};
}

// The ".pdf" files of a folder and its subfolders, hidden ones included, in the order the
// file system gives them.
QStringList pdfFilesIn(const QString& folder)
{
    QStringList files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        // The extension is matched with case ignored, so "A.PDF" counts; whether the content is a
        // PDF is left to the read.
        if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            files << path;
    }
    return files;
}

// The file facts come from the row, which the read took from the file: no second look.
bool passes(const FolderCriteria& c, const QStringList& names, const PdfInfoRow& info)
{
    const FileCriteria& f = c.file;
    // The byte count is cut down to whole kilobytes, so 2047 bytes count as 1 KB and fail an "at
    // least 2 KB" condition.
    return f.created.passesText(info[PdfField::Created]) && f.modified.passesText(info[PdfField::Modified])
        && f.accessed.passesText(info[PdfField::Accessed]) && f.attributePasses(info[PdfField::Attribute])
        && f.sizePasses(info[PdfField::ByteCount].toLongLong() / 1024)
        && c.pdf.passes(info[PdfField::Title], info[PdfField::Subject], info[PdfField::Author],
                        info[PdfField::Keywords])
        && KeywordsPass(names, FileNameField(info[PdfField::Path]));
}

QStringList rowOf(const PdfInfoRow& info)
{
    return {info[PdfField::RecordTitle], info[PdfField::Path],     info[PdfField::FileSize],
            info[PdfField::Created],     info[PdfField::Modified], info[PdfField::Accessed],
            info[PdfField::Title],       info[PdfField::Subject],  info[PdfField::Author],
            info[PdfField::Keywords],    info[PdfField::Version],  info[PdfField::PageCount],
            info[PdfField::Producer],    info[PdfField::Creator],  FolderSecurityText(info[PdfField::EncryptionLevel])};
}

}  // namespace

QString FolderSecurityText(const QString& encryptionLevel)
{
    // Only this one level text is renamed; every other level passes through unchanged.
    return encryptionLevel == QLatin1String("128-bit RC4 (Acrobat 5.0)") ? QStringLiteral("128-bit RC4 (Acrobat 5.x)")
                                                                         : encryptionLevel;
}

SearchResult SearchFolders(const FolderCriteria& criteria, SettingsStore& store, Ui& ui)
{
    SearchResult result;
    // With no folders nothing is walked and the list is not saved.
    if (criteria.folders.isEmpty()) {
        ui.showMessage(Msg::SpecifyDirectoryFirst);
        result.shown = Msg::SpecifyDirectoryFirst;
        return result;
    }
    result.columns = columns();
    const QStringList names = SplitKeywords(criteria.file.fileName);
    {
        const SearchProgress progress(ui);
        QStringList walked, files;
        for (const QString& folder : criteria.folders) {
            // Only folders whose cleaned paths are the same string are walked once; "a/b/" and
            // "a/b" count as one.
            const QString clean = QDir::cleanPath(folder);
            if (!walked.contains(clean)) {
                walked << clean;
                files << pdfFilesIn(clean);
            }
        }
        // One read tells validity and information alike.
        ReadPdfInfoInOrder(
            files,
            [&](int i, const PdfInfoRow& info) {
                progress.item(files.at(i));
                // One read gives both validity and the fields, so an invalid file is counted
                // without being tested.
                if (!info.isValid())
                    ++result.excluded;
                else if (passes(criteria, names, info))
                    result.rows.push_back(rowOf(info));
            },
            BulkRead::stoppedBy([&ui] { return !ui.cancelRequested(); }));
    }
    // Saved even after a cancel, and as given rather than cleaned; the result is returned whether
    // or not saving succeeds.
    SaveSearchFolders(store, criteria.folders, ui);
    return result;
}
