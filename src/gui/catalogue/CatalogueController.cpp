/*
 * Creates the commands that act on the whole catalogue: database import, export and restore,
 * folder import, node deletion, and expanding or collapsing everything. Import and restore results
 * go through afterReload, which refreshes the details view only on Done. Export, folder import,
 * deleting a password-protected category and expand or collapse pause the periodic backup with a
 * scoped PeriodicBackup::Paused. open must run before offerImportWhenEmpty, because the outcome it
 * stores decides whether the import is offered.
 */
#include "CatalogueController.h"

#include "CategoryTree.h"
#include "browse/FolderImport.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "editing/NodeDeletion.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/shell/Command.h"
#include "gui/shell/TreeArea.h"

#include <QAction>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

CatalogueController::CatalogueController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), details_(*context.details), tree_(context.categoryTree),
      treeArea_(context.treeArea)
{
    Ui& ui = workspace_.ui;
    CatalogueStore& store = workspace_.store;
    importDatabase = NewCommand(this, QStringLiteral("&Import From Database...\tCtrl+I"), ui,
                                [this, &store] { afterReload(store.ImportFromDatabase()); });
    importDatabase->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    exportDatabase = NewCommand(this, QStringLiteral("&Export To Database...\tCtrl+E"), ui, [this, &store] {
        // The backup stays paused until the lambda returns. The export's result is discarded.
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        static_cast<void>(store.ExportToDatabase(ExportMode::Interactive, true));  // it shows its own outcome
    });
    exportDatabase->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    context.window->addActions({importDatabase, exportDatabase});
    restoreDatabase = NewCommand(this, QStringLiteral("Restore Last &Good Database"), ui,
                                 [this, &store] { afterReload(store.RestoreDatabase()); });
    importLocal = NewCommand(this, QStringLiteral("Import PDF From &Local Drive"), ui,
                             [this] { importFolder(Msg::AskReplaceBeforeImport); });
    remove = NewCommand(this, QStringLiteral("&Delete"), ui, [this] { deleteSelectedNode(); });
    BindKey(remove, QKeySequence::Delete, context.categoryTree);
    expandAll = NewCommand(this, QStringLiteral("&Expand All Records"), ui, [this] { setAllExpanded(true); });
    collapseAll = NewCommand(this, QStringLiteral("&Collapse All Records"), ui, [this] { setAllExpanded(false); });
}

OpenOutcome CatalogueController::open()
{
    // The outcome is kept in opened_ for offerImportWhenEmpty and opened().
    opened_ = OpenCatalogue(workspace_);
    details_.updateCounts();
    return opened_;
}

void CatalogueController::offerImportWhenEmpty()
{
    // The offer is made only for a catalogue that loaded and is empty. singleShot(0) defers it to
    // the event loop, so the question appears after the current call returns.
    if (workspace_.catalogue.isEmpty() && opened_ == OpenOutcome::Loaded)
        QTimer::singleShot(0, this,
                           [this] { RunCommand(workspace_.ui, [this] { importFolder(Msg::AskInitialImport); }); });
}

void CatalogueController::close()
{
    CloseCatalogue(workspace_);
}

void CatalogueController::showNode(int node)
{
    // Switches to the category page, lists the parent and then the node in the details grid, and
    // finally selects the node in the tree.
    treeArea_->setCurrentIndex(TreeArea::ByCategory);
    details_.listNode(workspace_.catalogue.parentOf(node));
    details_.listNode(node);
    tree_->selectNode(node);
}

void CatalogueController::deleteSelectedNode()
{
    const int node = tree_->selectedNode();
    // A negative node means nothing is selected.
    if (node < 0) {
        workspace_.ui.showMessage(Msg::ChooseRecordFirst);
        return;
    }
    // A category with a password needs it first, unlocked or not.
    if (workspace_.catalogue.data(node).HasPassword()) {
        // The backup stays paused while the password dialog is open.
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        if (!CategoryLock::askCategoryPassword(workspace_.catalogue, node, workspace_.ui))
            return;
    }
    treeArea_->setCurrentIndex(TreeArea::ByCategory);
    const NodeDeletion deletion = DeleteNode(workspace_, node, true);
    if (!deletion.deleted)
        return;
    // A negative parent is not selected in the tree, but it is still passed to the details grid
    // for listing.
    if (deletion.parent >= 0)
        tree_->selectNode(deletion.parent);
    details_.listNode(deletion.parent);
    details_.updateCounts();
}

void CatalogueController::importFolder(Msg question)
{
    // The scoped lambda keeps the backup paused only for the import itself. It resumes before the
    // grid is refreshed.
    const ImportOutcome outcome = [&] {
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        return ImportFromFolder(workspace_, question);
    }();
    // Outcomes other than Imported and NothingImported leave the grid untouched.
    if (outcome.kind != ImportOutcome::Imported && outcome.kind != ImportOutcome::NothingImported)
        return;
    details_.grid()->sizeColumns();
    afterReload(StoreOutcome::Done);
}

void CatalogueController::afterReload(StoreOutcome outcome)
{
    if (outcome == StoreOutcome::Done)
        details_.showReloaded();
}

void CatalogueController::applyMenuState(const NodeMenuState& state)
{
    remove->setEnabled(state.remove);
}

void CatalogueController::updateViewMenu()
{
    // Both commands stay enabled only while the catalogue has at least one node.
    const bool hasNodes = !workspace_.catalogue.isEmpty();
    expandAll->setEnabled(hasNodes);
    collapseAll->setEnabled(hasNodes);
}

void CatalogueController::setAllExpanded(bool expanded)
{
    // The backup is paused while the whole tree expands or collapses.
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    treeArea_->setCurrentIndex(TreeArea::ByCategory);
    expanded ? tree_->expandAllNodes() : tree_->collapseAllNodes();
}
