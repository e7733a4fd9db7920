/*
 * Installs the category tree's unlock handler and carries out locking and encryption of the
 * selected node. Unlocking always goes through a password prompt, with periodic backup paused
 * while it is open. Locking sets Locked on a copy of the node's data, writes it back, then
 * collapses the subtree and relists the node. Encrypt takes its target from whichever tree page is
 * showing: a category gets a new-password dialog, and a PDF file goes to the encryption
 * controller.
 */
#include "LockController.h"

#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/FolderController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"
#include "gui/shell/TreeArea.h"
#include "gui/tools/EncryptionController.h"
#include "tools/EncryptTarget.h"

#include <QAction>

LockController::LockController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), details_(*context.details),
      folders_(*context.folders), tree_(context.categoryTree), treeArea_(context.treeArea)
{
    Ui& ui = workspace_.ui;
    lock = NewCommand(this, QStringLiteral("&Lock"), ui, [this] { toggleLock(); });
    encrypt = NewCommand(this, QStringLiteral("&Encrypt..."), ui, [this] { encryptSelected(); });
    folderEncrypt = NewCommand(this, QStringLiteral("E&ncrypt PDF File..."), ui, [this] { encryptSelected(); });
    // A locked category opens only with its password; never while the start-up restores
    // the last selection.
    tree_->setUnlockHandler([this](int node) {
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        // The tree expands the locked category only when this returns true.
        return CategoryLock::askCategoryPassword(workspace_.catalogue, node, workspace_.ui);
    });
}

void LockController::toggleLock()
{
    const int node = tree_->selectedNode();
    Catalogue& catalogue = workspace_.catalogue;
    // Nothing happens for an invalid node or a node without a password.
    if (!catalogue.isValidIndex(node) || !catalogue.data(node).HasPassword())
        return;
    // On a locked node the command unlocks: it only asks for the password.
    if (catalogue.data(node).Locked) {
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        CategoryLock::askCategoryPassword(catalogue, node, workspace_.ui);
        return;
    }
    // The whole NodeData is copied, changed and written back through setData.
    NodeData locked = catalogue.data(node);
    locked.Locked = true;
    catalogue.setData(node, locked);
    // Collapsing hides the category's contents at once, and relisting refreshes the details pane.
    tree_->collapseSubtree(node);
    details_.listNode(node);
}

void LockController::encryptSelected()
{
    // The page on show decides which tree supplies the target.
    const EncryptTarget target = treeArea_->onCategoryPage()
        ? EncryptTargetInCatalogue(workspace_.catalogue, tree_->selectedNode(), workspace_.ui)
        : EncryptTargetInFolders(folders_.tree(), folders_.selectedNode(), workspace_.ui);
    switch (target.kind) {
    case EncryptTarget::Refused: return;
    case EncryptTarget::Category: {
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        if (CategoryLock::askNewCategoryPassword(workspace_.catalogue, target.node, workspace_.ui)) {
            // The tree and listing change only when a new password was actually set.
            tree_->collapseSubtree(target.node);
            details_.listNode(target.node);
        }
        return;
    }
    case EncryptTarget::PdfFile: context_.encryption->encryptFile(target.path); return;
    }
}

void LockController::applyMenuState(const NodeMenuState& state)
{
    lock->setEnabled(state.lock);
    // The same action switches its label between Lock and Unlock with the menu state.
    lock->setText(state.showsUnlock ? QStringLiteral("Unlock") : QStringLiteral("&Lock"));
    encrypt->setEnabled(state.encrypt);
}
