/*
 * Wires the backup and archive-extraction commands to the maintenance functions and turns their
 * results into a dialog. Each command calls BackupAll, BackupSelectedNode or ExtractArchiveFile
 * with the workspace and the selection from the category tree or the folder controller, then hands
 * the result to one of the two report overloads. Enabling is split by menu: prepareToolsMenu sets
 * the two tools-menu backups as that menu opens, and applyMenuState sets backupTo from a
 * NodeMenuState.
 */
#include "BackupController.h"

#include "browse/FolderBrowsing.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/browse/FolderController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"
#include "gui/widgets/ResultListDialog.h"
#include "maintenance/ArchiveExtraction.h"
#include "maintenance/FileBackup.h"

#include <QAction>

BackupController::BackupController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), folders_(*context.folders), tree_(context.categoryTree),
      window_(context.window)
{
    Ui& ui = workspace_.ui;
    backupAll = NewCommand(this, QStringLiteral("Backup &All"), ui, [this] { backUpAll(); });
    backupSelected = NewCommand(this, QStringLiteral("&Backup Selected Node"), ui, [this] { backUpSelected(); });
    backupTo = NewCommand(this, QStringLiteral("&Backup to..."), ui, [this] { backUpSelected(); });
    extract = NewCommand(this, QStringLiteral("&Extract Archive File to..."), ui, [this] { extractSelectedArchive(); });
}

void BackupController::prepareToolsMenu(bool onCategoryPage)
{
    backupAll->setEnabled(onCategoryPage);
    // A negative selectedNode means nothing is selected, so the selected-node backup needs both
    // the category page and a node.
    backupSelected->setEnabled(onCategoryPage && tree_->selectedNode() >= 0);
}

void BackupController::applyMenuState(const NodeMenuState& state)
{
    backupTo->setEnabled(state.backup);
}

void BackupController::backUpAll()
{
    report(BackupAll(workspace_));
}

void BackupController::backUpSelected()
{
    report(BackupSelectedNode(workspace_, tree_->selectedNode()));
}

void BackupController::extractSelectedArchive()
{
    const FolderTree::Node* node = folders_.selectedNode();
    // The folder menu's extract flag is checked again here, so the command does nothing for a node
    // whose menu state does not allow extraction.
    if (!FolderMenuStateOf(node).extract)
        return;
    report(ExtractArchiveFile(workspace_, folders_.tree().path(*node)));
}

void BackupController::report(const BackupResult& result)
{
    if (!result.ran || result.shown)
        return;  // nothing chosen, or done and said
    QStringList lines;
    for (const BackupFailure& failure : result.failures)
        lines << failure.path + QStringLiteral(": ") + failure.reason;
    // Example: 12 copied files to D:/Backup give "12 file(s) were copied to D:/Backup."; after a
    // cancel the text starts "The backup was cancelled. ", and any failure appends " These were
    // not:" above the "path: reason" lines.
    QString summary = QStringLiteral("%1 file(s) were copied to %2.").arg(result.copied.size()).arg(result.target);
    if (result.cancelled)
        summary.prepend(QStringLiteral("The backup was cancelled. "));
    if (!lines.isEmpty())
        summary += QStringLiteral(" These were not:");
    // A run that reaches here always shows the dialog, even when the failure list is empty.
    ResultListDialog dialog(QStringLiteral("Backup Incomplete"), summary, lines, window_);
    dialog.exec();
}

void BackupController::report(const ExtractionResult& result)
{
    if (!result.ran || result.shown)
        return;
    // Unlike the backup report, this text always ends in "These were not:", whatever the size of
    // result.skipped.
    ResultListDialog dialog(QStringLiteral("Extraction Incomplete"),
                            QStringLiteral("%1 member(s) were unpacked to %2. These were not:")
                                .arg(result.written.size())
                                .arg(result.target),
                            result.skipped, window_);
    dialog.exec();
}
