/*
 * Turns a drag between the catalogue tree and the folder tree into a DropAction, chosen by which
 * tree each end lies in and by the hit area. A drop within the catalogue becomes a move, a folder
 * file dropped on the catalogue becomes an addition to a category, and a catalogue record dropped
 * on a folder becomes a file copy. Any other pairing, a missing node or a refused target gives the
 * default Nothing.
 */
#include "DropRules.h"

#include <QFileInfo>

namespace {

DropAction moveInCatalogue(const Catalogue& catalogue, int dragged, int drop, HitArea hit)
{
    // Space below the rows has no drop node, so the dragged node goes to the end of the top level.
    if (hit == HitArea::BelowRows)
        return DropAction::move(Place::LastChild, Catalogue::TopLevel);
    // Dropping a node on itself or on a record is refused; only a category can take a node.
    if (drop == dragged || !catalogue.isCategory(drop))
        return {};
    if (catalogue.isInSubtree(drop, dragged))
        return {};  // a node cannot go below itself
    // Label makes the node the category's last child and Indent puts it just before the category;
    // Button and RightOfLabel do nothing.
    switch (hit) {
    case HitArea::Label: return DropAction::move(Place::LastChild, drop);
    case HitArea::Indent: return DropAction::move(Place::Before, drop);
    default: return {};
    }
}

DropAction addFromFolder(const Catalogue& catalogue, const FolderTree& folders, const FolderTree::Node& dragged,
                         int drop)
{
    // A file inside an archive cannot be added directly, so the folder page is shown instead.
    if (FolderTree::enclosingArchive(dragged))
        return DropAction::of(DropAction::InsideArchive);
    const QString path = folders.path(dragged);
    const QFileInfo file(path);
    const QString suffix = file.suffix().toUpper();
    // Only a regular file is added, and an archive file itself is refused. The suffix is
    // upper-cased first, so "a.zip" is refused too.
    if (!file.isFile() || suffix == QLatin1String("ZIP") || suffix == QLatin1String("RAR"))
        return {};
    // A drop on a record adds to that record's category. The Id passed on is the node index plus
    // one: for a parent at node 4, parentId is 5, and a top-level record's parent gives -1.
    const int category = catalogue.isCategory(drop) ? drop : catalogue.parentOf(drop);
    DropAction action = DropAction::of(DropAction::AddFile);
    action.path = path;
    action.parentId = category >= 0 ? category + 1 : -1;
    return action;
}

}  // namespace

DropAction DropActionOf(const Catalogue& catalogue, const FolderTree& folders, const DropEnd& dragged,
                        const DropEnd& drop, HitArea hit)
{
    if (!dragged.hasNode())
        return {};
    // BelowRows is handled before the drop-node test, because that area never has a node.
    if (dragged.tree == DropEnd::Catalogue && drop.tree == DropEnd::Catalogue && hit == HitArea::BelowRows)
        return moveInCatalogue(catalogue, dragged.node, -1, hit);
    if (!drop.hasNode())
        return {};
    if (dragged.tree == DropEnd::Catalogue && drop.tree == DropEnd::Catalogue)
        return moveInCatalogue(catalogue, dragged.node, drop.node, hit);
    if (dragged.tree == DropEnd::Folder && drop.tree == DropEnd::Catalogue)
        return addFromFolder(catalogue, folders, *dragged.folder, drop.node);
    if (dragged.tree == DropEnd::Catalogue && drop.tree == DropEnd::Folder) {
        // Only a record carries a file, so dragging a category onto a folder does nothing.
        if (catalogue.isCategory(dragged.node))
            return {};
        DropAction action = DropAction::of(DropAction::CopyFile);
        action.path = catalogue.row(dragged.node)[RecordColumn::FilePath];
        action.folder = folders.path(*drop.folder);
        return action;
    }
    return {};  // folder onto folder
}
