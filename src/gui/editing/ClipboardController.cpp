/*
 * Wires Cut, Copy and Paste, and the drop signals of both trees, to the record clipboard and the
 * drop rules. Each drop becomes two DropEnd values: the dragged end comes from the source view's
 * current selection, and the dropped end from the node under the pointer. DropActionOf then
 * chooses to move a catalogue subtree, open the record dialog for a file, refuse an archive
 * member, or copy a file into a folder. After a change, the catalogue tree is reselected or the
 * details pane relisted. applyMenuState sets which commands are enabled.
 */
#include "ClipboardController.h"

#include "EditController.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "editing/FileCopy.h"
#include "editing/RecordClipboard.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/FolderController.h"
#include "gui/browse/FolderTreeModel.h"
#include "gui/browse/FolderTreeView.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/catalogue/CatalogueTreeModel.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"
#include "gui/shell/TreeArea.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

// Holds references taken from the context, so the context and its parts must outlive this object;
// the window is its Qt parent.
ClipboardController::ClipboardController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), details_(*context.details),
      folders_(*context.folders), tree_(context.categoryTree), treeArea_(context.treeArea), window_(context.window)
{
    Ui& ui = workspace_.ui;
    cut = NewCommand(this, QStringLiteral("&Cut"), ui, [this] { copySelected(true); });
    copy = NewCommand(this, QStringLiteral("C&opy"), ui, [this] { copySelected(false); });
    paste = NewCommand(this, QStringLiteral("&Paste into..."), ui, [this] { pasteIntoSelected(); });
    BindKey(cut, QKeySequence::Cut, tree_);
    BindKey(copy, QKeySequence::Copy, tree_);
    BindKey(paste, QKeySequence::Paste, tree_);

    connect(tree_, &NodeTreeView::dropped, this, [this](QObject* source, const QModelIndex& index, HitArea hit) {
        // A catalogue drop carries a node number and no folder node.
        const int node = static_cast<const CatalogueTreeModel*>(tree_->model())->nodeOf(index);
        // The node, source and hit are copied into the command so that handleDrop receives the
        // values from the moment of the drop.
        RunCommand(workspace_.ui, [=, this] { handleDrop(source, {DropEnd::Catalogue, node, nullptr}, hit); });
    });
    auto* folderView = static_cast<FolderTreeView*>(folders_.view());
    connect(folderView, &NodeTreeView::dropped, this,
            [this, folderView](QObject* source, const QModelIndex& index, HitArea hit) {
                const FolderTree::Node* node = static_cast<const FolderTreeModel*>(folderView->model())->nodeOf(index);
                // A folder drop carries the folder node and -1 for the catalogue node.
                RunCommand(workspace_.ui, [=, this] { handleDrop(source, {DropEnd::Folder, -1, node}, hit); });
            });
}

void ClipboardController::copySelected(bool cutting)
{
    // When nothing can be copied, a cut also does nothing, so no record is deleted without first
    // reaching the clipboard.
    if (!CopyRecord(workspace_.catalogue, tree_->selectedNode()))
        return;
    // Cutting deletes as the delete command does; refusing it keeps the copy.
    if (cutting)
        context_.catalogue->deleteSelectedNode();
}

void ClipboardController::pasteIntoSelected()
{
    const PasteOutcome pasted = PasteRecord(workspace_, tree_->selectedNode());
    // Only a real paste with a valid target moves the selection and the listing.
    if (pasted.kind != PasteOutcome::Pasted || pasted.target < 0)
        return;
    tree_->selectNode(pasted.target);
    details_.listNode(pasted.target);
}

void ClipboardController::handleDrop(QObject* source, const DropEnd& drop, HitArea hit)
{
    DropEnd dragged;
    // The dragged end is whatever is selected in the source view; a drag from any other object is
    // ignored.
    if (source == tree_)
        dragged = {DropEnd::Catalogue, tree_->selectedNode(), nullptr};
    else if (source == folders_.view())
        dragged = {DropEnd::Folder, -1, folders_.selectedNode()};
    else
        return;
    const DropAction action = DropActionOf(workspace_.catalogue, folders_.tree(), dragged, drop, hit);
    switch (action.kind) {
    case DropAction::Nothing: return;
    case DropAction::Move: {
        int moved = dragged.node;
        // moveSubtree can write a different node number into moved, and that number is the one
        // selected afterwards.
        workspace_.catalogue.moveSubtree(dragged.node, action.place, action.anchor, &moved);
        tree_->selectNode(moved);
        return;
    }
    case DropAction::AddFile:
        context_.editing->addFile(action.path, action.parentId);
        // The window is brought back to the front once the record dialog has closed.
        window_->raise();
        window_->activateWindow();
        return;
    case DropAction::InsideArchive:
        // The archive member is on the folder page, so that page is shown with the message.
        treeArea_->setCurrentIndex(TreeArea::ByFolder);
        workspace_.ui.showMessage(Msg::ExtractArchiveFirst);
        return;
    case DropAction::CopyFile: copyFileToFolder(action.path, action.folder); return;
    }
}

void ClipboardController::copyFileToFolder(const QString& path, const QString& folder)
{
    const FileCopy copied = CopyFileInto(path, folder, workspace_.ui);
    switch (copied.kind) {
    // SameFile and Failed report in the status bar and Declined stays silent; a failure reads, for
    // example, "Could not copy a.pdf: " followed by the reason.
    case FileCopy::Copied: workspace_.ui.status(QStringLiteral("Copied to ") + copied.destination); break;
    case FileCopy::SameFile: workspace_.ui.status(QStringLiteral("The file is already in ") + folder); break;
    case FileCopy::Declined: break;
    case FileCopy::Failed:
        workspace_.ui.status(QStringLiteral("Could not copy %1: %2").arg(path, copied.reason));
        break;
    }
}

void ClipboardController::applyMenuState(const NodeMenuState& state)
{
    // Cut and Copy share one flag.
    cut->setEnabled(state.cutCopy);
    copy->setEnabled(state.cutCopy);
    paste->setEnabled(state.paste);
}
