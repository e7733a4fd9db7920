/*
 * Unpacks an archive through ArchiveExtractor into a folder named after the archive, inside the
 * chosen folder, keeping files already there. It turns the extractor's outcome into an
 * ExtractionResult whose skipped list explains each failure. The result passes through
 * ShowClosingMessage before it is returned.
 */
#include "ArchiveExtraction.h"

#include "browse/ArchiveExtractor.h"
#include "core/SafeName.h"
#include "core/Ui.h"
#include "core/Workspace.h"

#include <QDir>
#include <QFileInfo>

ExtractionResult ExtractArchiveInto(const QString& archive, const QString& folder, qint64 sizeLimit, Ui& ui)
{
    ExtractionResult result;
    result.ran = true;
    // completeBaseName drops only the last suffix, so "photos.tar.gz" gives a folder named from
    // "photos.tar".
    result.target = QDir(folder).filePath(SafeFolderName(QFileInfo(archive).completeBaseName()));
    // isSymLink catches a link whose target is missing, which exists() reports as absent.
    const bool existed = QFileInfo(result.target).exists() || QFileInfo(result.target).isSymLink();
    // The chosen folder is the person's; the one made in it is never a link.
    if (!QDir().mkpath(folder) || (!existed && !QDir().mkdir(result.target))) {
        result.skipped << result.target + QStringLiteral(": the folder cannot be created");
        return result;
    }
    const ArchiveExtractor::Result unpacked = ArchiveExtractor::extractShowingProgress(
        archive, result.target, sizeLimit, ArchiveExtractor::Existing::Keep, ui);
    if (!existed && unpacked.written.isEmpty())
        QDir().rmdir(result.target);  // only when empty: no folder left behind for nothing
    result.written = unpacked.written;
    result.skipped = unpacked.skipped;
    result.cancelled = unpacked.cancelled;
    if (!unpacked.opened)
        result.skipped << archive + QStringLiteral(": it cannot be read as an archive");
    else if (unpacked.cancelled)
        result.skipped << QStringLiteral("the extraction was cancelled; the remaining members were not written");
    // The success message is set only when nothing was skipped, and unreadable archives and
    // cancellation both add to skipped.
    if (result.skipped.isEmpty())
        result.shown = Msg::ArchiveExtracted;
    return ShowClosingMessage(ui, result);
}

ExtractionResult ExtractArchiveFile(Workspace& workspace, const QString& archive)
{
    const PeriodicBackup::Paused paused(workspace.periodicBackup);
    const QString folder = workspace.ui.chooseFolder(QDir::homePath());
    // An empty folder means the chooser was cancelled, so the default result, with ran false, is
    // returned.
    if (folder.isEmpty())
        return {};
    return ExtractArchiveInto(archive, folder, workspace.options.extractLimitBytes(), workspace.ui);
}
