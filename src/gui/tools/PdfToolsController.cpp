/*
 * Builds the merge and compress commands and runs them on the checked files of the details
 * listing, with each path trimmed of surrounding whitespace. Merge reports either its failure with
 * the skipped files or, when it succeeds, any files it left out. Compress tells the details view
 * which files it rewrote, then lists failures and explained skips in one dialog.
 */
#include "PdfToolsController.h"

#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/shell/Command.h"
#include "gui/widgets/ResultListDialog.h"
#include "tools/PdfCompression.h"
#include "tools/PdfMerge.h"

#include <QAction>

namespace {

// Returns a copy with each entry trimmed; order and count are kept, so an empty input gives an
// empty list.
QStringList trimmed(const QStringList& files)
{
    QStringList list;
    for (const QString& file : files)
        list << file.trimmed();
    return list;
}

}  // namespace

PdfToolsController::PdfToolsController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), details_(*context.details), window_(context.window)
{
    Ui& ui = workspace_.ui;
    merge = NewCommand(this, QStringLiteral("&Merge PDF File"), ui, [this] { mergeChecked(); });
    compress = NewCommand(this, QStringLiteral("&Compress PDF File"), ui, [this] { compressChecked(); });
}

void PdfToolsController::showList(const QString& caption, const QString& summary, const QStringList& lines)
{
    ResultListDialog dialog(caption, summary, lines, window_);
    dialog.exec();
}

void PdfToolsController::mergeChecked()
{
    const MergeResult result = MergePdfs(workspace_, trimmed(details_.listing().checkedFiles()));
    // A failure message takes precedence: the skipped files are shown under it, and the separate
    // left-out list is not shown as well.
    if (!result.failure.isEmpty()) {
        showList(QStringLiteral("Merge Failed"), result.failure, result.skipped);
        return;
    }
    if (!result.skipped.isEmpty())
        showList(QStringLiteral("Files Left Out"), QStringLiteral("These files were not merged:"), result.skipped);
}

void PdfToolsController::compressChecked()
{
    const CompressionResult result = CompressPdfs(workspace_, trimmed(details_.listing().checkedFiles()));
    QStringList rewritten;
    for (const CompressedFile& f : result.files)
        if (f.result == CompressedFile::Compressed)
            rewritten << f.file;
    // The details view hears of rewritten files before the modal list opens, and is told even when
    // nothing was compressed.
    details_.filesRewritten(rewritten);
    QStringList lines;
    // Compressed files and skips without a reason are left out, so a run where every file
    // compressed or was silently skipped shows no dialog.
    for (const CompressedFile& f : result.files)
        if (f.result == CompressedFile::Failed || (f.result == CompressedFile::Skipped && !f.reason.isEmpty()))
            lines << f.file + QStringLiteral(": ") + CompressionResultName(f.result) + QStringLiteral(", ") + f.reason;
    if (!lines.isEmpty())
        showList(QStringLiteral("Compression Incomplete"),
                 result.failedAny() ? QStringLiteral("Some files could not be compressed:")
                                    : QStringLiteral("These files were left as they were:"),
                 lines);
}
