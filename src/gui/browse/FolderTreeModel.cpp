/*
 * Exposes FolderTree to Qt views as a single-column model whose internal pointers are the tree's
 * nodes. Rows and parents are worked out from the nodes themselves: a root by its place in
 * roots(), any other node by Node::row(). Children load lazily. hasChildren reports expandable
 * nodes, and fetchMore reads or unpacks their children on first expansion and inserts them as
 * rows.
 */
#include "FolderTreeModel.h"

#include "gui/widgets/Icons.h"

FolderTreeModel::FolderTreeModel(FolderTree& tree, Unpack unpack, std::function<void()> onError, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree), unpack_(std::move(unpack)), onError_(std::move(onError))
{
}

void FolderTreeModel::reload()
{
    // Nothing changes between these two calls because the tree has already been rebuilt; the reset
    // makes attached views drop every index and ask again.
    beginResetModel();
    endResetModel();
}

FolderTree::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<FolderTree::Node*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::indexOf(const FolderTree::Node* node) const
{
    if (!node)
        return {};
    // A root has no parent pointer, so its row is found by a linear search of roots(); a
    // parentless node that is not among the roots gets an invalid index.
    if (!node->parent) {
        for (size_t i = 0; i < tree_.roots().size(); ++i)
            if (tree_.roots()[i].get() == node)
                return createIndex(static_cast<int>(i), 0, node);
        return {};
    }
    return createIndex(node->row(), 0, node);
}

int FolderTreeModel::imageOf(const FolderTree::Node& node)
{
    switch (node.kind) {
    case FolderTree::Kind::Root: return 6;
    case FolderTree::Kind::Network: return 11;
    case FolderTree::Kind::Folder: return 1;
    case FolderTree::Kind::Pdf: return 2;
    case FolderTree::Kind::Archive: return 19;
    }
    return 1;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent stands for the invisible top, whose children are the roots.
    const FolderTree::Nodes& siblings = parent.isValid() ? nodeOf(parent)->children : tree_.roots();
    if (column != 0 || row < 0 || row >= static_cast<int>(siblings.size()))
        return {};
    return createIndex(row, 0, siblings[static_cast<size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    const FolderTree::Node* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(tree_.roots().size());
    return static_cast<int>(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    // A node counts as having children by its expandable flag even before they are read; this
    // gives the view an expand arrow and leads it to call canFetchMore and fetchMore.
    return !parent.isValid() || nodeOf(parent)->expandable;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const FolderTree::Node* node = nodeOf(parent);
    return node && !node->childrenRead && node->expandable;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    FolderTree::Node* node = nodeOf(parent);
    if (!node || node->childrenRead)
        return;
    // The view asks from its own event handling: nothing may escape into it.
    std::optional<FolderTree::Nodes> children;
    try {
        // An archive is unpacked through the callback, which may return nothing on cancel; any
        // other node is read from the tree directly.
        children = node->kind == FolderTree::Kind::Archive ? unpack_(*node) : tree_.readChildren(*node);
    } catch (...) {
        onError_();
        return;
    }
    if (!children)
        return;  // cancelled: it unpacks again next time
    if (children->empty()) {
        tree_.setChildren(*node, {});
        emit dataChanged(parent, parent);  // no more expand button
        return;
    }
    // The rows are announced before setChildren stores them; for three children the range is rows
    // 0 to 2.
    beginInsertRows(parent, 0, static_cast<int>(children->size()) - 1);
    tree_.setChildren(*node, std::move(*children));
    endInsertRows();
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    const FolderTree::Node* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole: return node->text;
    case Qt::DecorationRole: {
        const int image = imageOf(*node);
        // Only image 2 gets a second pixmap, image 14 at 16 by 16, for the selected state; every
        // other image is returned as it is.
        if (image != 2)
            return Icons::node(image);
        QIcon icon = Icons::node(2);
        icon.addPixmap(Icons::node(14).pixmap(16, 16), QIcon::Selected);
        return icon;
    }
    default: return {};
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    // Valid items can be selected and dragged but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}
