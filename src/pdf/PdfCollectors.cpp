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
    return ReadPdfInfo(path, QStringLiteral(" ")).isValid();
}

QStringList ValidPdfsOf(const QStringList& paths)
{
    QStringList candidates;
    for (const QString& path : paths)
        if (hasPdfExtension(path) && QFileInfo(path).isFile())
            candidates << path;
    QStringList valid;
    ReadPdfInfoInOrder(candidates, [&](int index, const PdfInfoRow& row) {
        if (row.isValid())
            valid << candidates.at(index);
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
    for (int i = category + 1; i < end; ++i)
        if (!catalogue.isCategory(i))
            files << catalogue.row(i)[RecordColumn::FilePath];
    return ValidPdfsOf(files);
}
