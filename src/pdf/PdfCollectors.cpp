/*
 * Finds PDFs in a folder tree or under a catalogue category, and narrows a list of paths to those
 * that read as valid PDFs. Both collectors gather paths and pass them to ValidPdfsOf, which runs
 * CheckPdfsInOrder. That function sends only paths ending in ".pdf" to ReadPdfInfoInOrder and
 * reports the rest as invalid, always in index order.
 */
#include "PdfCollectors.h"

#include "PdfInfoReader.h"
#include "core/Catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasPdfExtension(const QString& path)
{
    return path.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive);
}

void walk(const QString& folder, QStringList& files)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // Symbolic links to folders are not followed, so a link loop cannot recurse without end;
        // links to files still pass isFile.
        if (entry.isDir() && !entry.isSymLink())
            walk(entry.filePath(), files);
        else if (entry.isFile() && hasPdfExtension(entry.fileName()))
            files << entry.filePath();
    }
}

}  // namespace

bool IsValidPdf(const QString& path)
{
    if (!hasPdfExtension(path) || !QFileInfo(path).isFile())
        return false;
    return ReadPdfInfoAside(path).isValid();
}

void CheckPdfsInOrder(const QStringList& paths, const std::function<bool(int index, bool valid)>& apply,
                      const std::function<void(int index, const QString& reason)>& unread)
{
    // Only files named as PDFs are read; the others are invalid as they stand. A missing
    // file reads as invalid, so the read is the one look at each file.
    QStringList candidates;
    std::vector<int> positions;
    for (int i = 0; i < paths.size(); ++i) {
        if (hasPdfExtension(paths.at(i))) {
            candidates << paths.at(i);
            positions.push_back(i);
        }
    }
    // next is the next index of paths to report; once apply returns false, going stays false, no
    // further calls are made and the BulkRead predicate ends the reading.
    int next = 0;
    bool going = true;
    // Reports each skipped path before `position` as invalid, so apply sees indices strictly in
    // order; for the paths a.txt and b.pdf, a.txt is reported as 0, false just before b.pdf's row
    // is applied as index 1.
    const auto applyUpTo = [&](int position) {
        for (; going && next < position; ++next)
            going = apply(next, false);
    };
    BulkRead how = BulkRead::stoppedBy([&going] { return going; });
    if (unread)
        how.problem = [&](int index, const QString& reason) { unread(positions[static_cast<size_t>(index)], reason); };
    ReadPdfInfoInOrder(
        candidates,
        [&](int index, const PdfInfoRow& row) {
            applyUpTo(positions[static_cast<size_t>(index)]);
            if (going)
                going = apply(next++, row.isValid());
        },
        how);
    // Reports the non-PDF paths that follow the last candidate; does nothing once apply has
    // stopped.
    applyUpTo(static_cast<int>(paths.size()));
}

QStringList ValidPdfsOf(const QStringList& paths)
{
    QStringList valid;
    CheckPdfsInOrder(paths, [&](int index, bool ok) {
        if (ok)
            valid << paths.at(index);
        // Always true, so every path is checked.
        return true;
    });
    return valid;
}

QStringList CollectFolderPdfs(const QString& folder)
{
    QStringList files;
    walk(folder, files);
    return ValidPdfsOf(files);
}

QStringList CollectCategoryPdfs(const Catalogue& catalogue, int category)
{
    QStringList files;
    const int end = catalogue.subtreeEnd(category);
    // Takes the rows after the category up to subtreeEnd, skips nested category rows and collects
    // each record's FilePath column.
    for (int i = category + 1; i < end; ++i)
        if (!catalogue.isCategory(i))
            files << catalogue.row(i)[RecordColumn::FilePath];
    return ValidPdfsOf(files);
}
