/*
 * Opens the record dialog to add records, categories and folder-tree files, and to modify the
 * selected node; afterwards it moves the category tree and the details listing to what was stored.
 * Every path ends in runDialog, which switches to the By Category page, runs the dialog modally
 * and, after a store, expands, selects and lists the stored node. Each entry point pauses periodic
 * backup while it runs. Modify also restores the grid row that was current before it.
 */
#include "EditController.h"

#include "RecordDialog.h"
#include "browse/FolderTree.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/browse/FolderController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"
#include "gui/shell/TreeArea.h"

#include <QAction>
#include <QWidget>

EditController::EditController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), details_(*context.details), folders_(*context.folders),
      tree_(context.categoryTree), treeArea_(context.treeArea), window_(context.window)
{
    Ui& ui = workspace_.ui;
    addRecord =
        NewCommand(this, QStringLiteral("PDF &File Record..."), ui, [this] { addNew(NodeFormMode::AddRecord); });
    addCategory =
        NewCommand(this, QStringLiteral("PDF &Catagory..."), ui, [this] { addNew(NodeFormMode::AddCategory); });
    modify = NewCommand(this, QStringLiteral("&Modify..."), ui, [this] { modifySelected(); });
    folderAddToCategory =
        NewCommand(this, QStringLiteral("&Add to PDF Category..."), ui, [this] { addSelectedFolderFile(); });
    // The row double-clicked is the record modified, even when it was current already.
    connect(details_.grid(), &DetailsGrid::rowActivated, this, [this](int row) {
        // Selecting the row first makes the tree's current node the one modifySelected reads.
        RunCommand(workspace_.ui, [this, row] {
            details_.selectRecordRow(row);
            modifySelected();
        });
    });
}

bool EditController::runDialog(const NodeForm& form)
{
    // The category page is shown first so the tree it updates afterwards is visible.
    treeArea_->setCurrentIndex(TreeArea::ByCategory);
    RecordDialog dialog(workspace_, form, window_);
    dialog.exec();
    // Focus returns to the main window once the modal dialog closes.
    window_->activateWindow();
    const NodeStored& stored = dialog.stored();
    if (!stored.stored)
        return false;
    // A record's category opens one level; the listed category shows the change. What was
    // added is listed where the tree's highlight is: the category it went into.
    if (!form.category)
        tree_->expandNode(stored.listNode);
    // Modify leaves the tree's selection where it is; the add modes select the new node.
    if (form.mode != NodeFormMode::Modify)
        tree_->selectNode(stored.listNode);
    details_.listNode(stored.listNode);
    return true;
}

void EditController::addNew(NodeFormMode mode)
{
    // Periodic backup is held paused for this scope, which includes the whole dialog.
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    runDialog(OpenNodeForm(workspace_.catalogue, mode));
}

void EditController::modifySelected()
{
    Catalogue& catalogue = workspace_.catalogue;
    const int node = tree_->selectedNode();
    if (!catalogue.isValidIndex(node)) {
        workspace_.ui.showMessage(Msg::ChooseRecordFirst);
        return;
    }
    // The row and listed key are taken before the dialog, because storing can relist the grid.
    const int row = details_.listing().currentRow();
    const std::uint64_t listed = details_.listing().listedKey();
    if (!modifyNode(node))
        return;
    // The grid row worked on becomes current again when the same category is listed.
    if (details_.listing().listedKey() == listed && row <= details_.listing().listedCount()) {
        tree_->setExpansionGuard(true);  // a locked category on the way stays shut, unasked
        details_.selectRecordRow(row);
        tree_->setExpansionGuard(false);
    }
}

bool EditController::modifyNode(int node)
{
    Catalogue& catalogue = workspace_.catalogue;
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    // A locked node needs its password first; a refusal returns false and no dialog opens.
    if (catalogue.data(node).Locked && !CategoryLock::askCategoryPassword(catalogue, node, workspace_.ui))
        return false;
    // Modify passes the node's own file path, -1 for the parent and the node itself.
    runDialog(OpenNodeForm(catalogue, NodeFormMode::Modify, catalogue.row(node)[RecordColumn::FilePath], -1, node));
    return true;
}

void EditController::addFile(const QString& path, int parentId)
{
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    runDialog(OpenNodeForm(workspace_.catalogue, NodeFormMode::AddForFile, path, parentId));
}

void EditController::addSelectedFolderFile()
{
    const FolderTree::Node* node = folders_.selectedNode();
    if (!node)
        return;
    // A file inside an archive must be extracted before it can be catalogued.
    if (FolderTree::enclosingArchive(*node)) {
        workspace_.ui.showMessage(Msg::ExtractArchiveFirst);
        return;
    }
    // -1 leaves the category to be chosen in the dialog.
    addFile(folders_.tree().path(*node), -1);
}

void EditController::applyMenuState(const NodeMenuState& state)
{
    // Modify shares the enabled state of the remove entry.
    modify->setEnabled(state.remove);
}
