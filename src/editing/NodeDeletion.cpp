/*
 * Deletes a catalogue node and its subtree, asking first when the options require confirmation.
 */
#include "NodeDeletion.h"

#include "core/Ui.h"
#include "core/Workspace.h"

NodeDeletion DeleteNode(Workspace& workspace, int node, bool ask)
{
    Catalogue& catalogue = workspace.catalogue;
    if (!catalogue.isValidIndex(node))
        return {};
    // The catalogue is marked busy from here, before the question is shown.
    const auto busy = workspace.CatalogueBusy.raise();
    // The parent is read before removal, while the node still exists.
    const int parent = catalogue.parentOf(node);
    const Msg question = catalogue.isCategory(node) ? Msg::ConfirmDeleteCategory : Msg::ConfirmDeleteRecord;
    if (ask && workspace.options.DeleteConfirm && workspace.ui.showMessage(question) != Answer::Yes)
        return {};
    catalogue.removeNode(node);
    return {true, parent};
}
