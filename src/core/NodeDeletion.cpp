/*
 * Deletes a node after an optional confirmation. CatalogueBusy is held for the whole call, and a
 * scope guard lowers it on every return.
 */
#include "NodeDeletion.h"

#include "MessageCatalogue.h"
#include "Ui.h"
#include "Workspace.h"

#include <QScopeGuard>

int DeleteNode(Workspace& workspace, int node, bool ask)
{
    Catalogue& catalogue = workspace.catalogue;
    // An invalid index returns before CatalogueBusy is raised, so the flag is never touched in
    // that case.
    if (!catalogue.isValidIndex(node))
        return -2;
    workspace.CatalogueBusy = true;
    const auto lower = qScopeGuard([&workspace] { workspace.CatalogueBusy = false; });
    // The parent is read before the removal, because the node no longer exists afterwards.
    const int parent = catalogue.parentOf(node);
    if (ask && workspace.options.DeleteConfirm
        && workspace.ui.showMessage(catalogue.isCategory(node) ? 74 : 14) != AnswerYes)
        return -2;
    catalogue.removeNode(node);
    return parent;
}
