/*
 * Sets the folder tree's menu items from the node that was clicked, and refills the tree from the
 * local drives while the busy indicator shows.
 */
#include "FolderBrowsing.h"

#include "Drives.h"
#include "core/Ui.h"

FolderMenuState FolderMenuStateOf(const FolderTree::Node* node)
{
    FolderMenuState state;
    // With no node, every item stays off and the menu does not open.
    if (!node)
        return state;
    state.opens = FolderTree::isShownFile(node->text);
    state.pdfItems = FolderTree::isPdfName(node->text) && node->children.empty();
    state.extract = node->kind == FolderTree::Kind::Archive;
    return state;
}

bool ReadFolderList(FolderTree& tree, Ui& ui)
{
    BusyScope busy(ui);
    QList<std::pair<QString, bool>> places;
    for (const LocalRoot& root : LocalDrives())
        places.append({root.path, root.network});
    if (tree.readRoots(places))
        return true;
    ui.showMessage(Msg::DriveError);
    return false;
}
