/*
 * Presents the Catalogue to Qt views as a one-column tree. Each index stores the node's key, not
 * its position, so every lookup goes back through indexOfKey. A valid index whose key no longer
 * resolves counts as no node. As the catalogue's observer, the model turns each about-to and done
 * callback pair into the matching begin and end call of QAbstractItemModel, so the catalogue must
 * always send them in pairs. expanded_ holds the keys of expanded categories: imageOf reads it,
 * setExpanded writes it, and a reset empties it.
 */
#include "CatalogueTreeModel.h"

#include "gui/widgets/Icons.h"

CatalogueTreeModel::CatalogueTreeModel(Catalogue& catalogue, QObject* parent)
    : QAbstractItemModel(parent), catalogue_(catalogue)
{
    // The model stays registered with the catalogue for its whole lifetime and unregisters in the
    // destructor.
    catalogue_.addObserver(this);
}

CatalogueTreeModel::~CatalogueTreeModel()
{
    catalogue_.removeObserver(this);
}

QModelIndex CatalogueTreeModel::indexOfNode(int node) const
{
    if (!catalogue_.isValidIndex(node))
        return {};
    // The row is the node's position among its siblings, and the internal id is its key.
    return createIndex(catalogue_.childPosition(node), 0, static_cast<quintptr>(catalogue_.node(node).key));
}

int CatalogueTreeModel::nodeOf(const QModelIndex& index) const
{
    // An invalid index stands for the top level.
    return index.isValid() ? catalogue_.indexOfKey(index.internalId()) : Catalogue::TopLevel;
}

void CatalogueTreeModel::setRankColours(const QColor& high, const QColor& normal, const QColor& low)
{
    // Slots 0 to 2 match the Rank values 0 (High) to 2 (Low) that data reads.
    rankColours_[0] = high;
    rankColours_[1] = normal;
    rankColours_[2] = low;
    if (catalogue_.size() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::ForegroundRole});
}

void CatalogueTreeModel::setExpanded(const QModelIndex& index, bool expanded)
{
    if (!index.isValid())
        return;
    if (expanded)
        expanded_.insert(index.internalId());
    else
        expanded_.remove(index.internalId());
    // Only the image depends on expansion, so only DecorationRole changes.
    emit dataChanged(index, index, {Qt::DecorationRole});
}

int CatalogueTreeModel::imageOf(int node) const
{
    const CatalogueNode& n = catalogue_.node(node);
    // A record gets 21, 22 or 2 according to its mark. A category's image depends on its password,
    // its lock and its expansion. For example, a locked category with a password that is expanded
    // gets 17.
    if (!n.data.IsCategory)
        return n.mark == NodeMark::Error ? 21 : n.mark == NodeMark::Warning ? 22 : 2;
    const bool open = expanded_.contains(n.key);
    if (!n.data.HasPassword())
        return open ? 0 : 1;
    if (n.data.Locked)
        return open ? 17 : 15;
    return open ? 18 : 16;
}

QModelIndex CatalogueTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int parentNode = nodeOf(parent);
    // A parent index whose key no longer resolves has no children.
    if (parent.isValid() && parentNode < 0)
        return {};
    const std::vector<int>& children = catalogue_.childrenOf(parentNode);
    if (row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, 0, static_cast<quintptr>(catalogue_.node(children[static_cast<size_t>(row)]).key));
}

QModelIndex CatalogueTreeModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    // A negative node, meaning a top-level or unresolvable index, has no parent.
    return node < 0 ? QModelIndex() : indexOfNode(catalogue_.parentOf(node));
}

int CatalogueTreeModel::rowCount(const QModelIndex& parent) const
{
    const int node = nodeOf(parent);
    if (parent.isValid() && node < 0)
        return 0;
    return static_cast<int>(catalogue_.childrenOf(node).size());
}

int CatalogueTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CatalogueTreeModel::data(const QModelIndex& index, int role) const
{
    const int node = nodeOf(index);
    if (node < 0)
        return {};
    const CatalogueNode& n = catalogue_.node(node);
    switch (role) {
    case Qt::DisplayRole: return n.row[RecordColumn::DisplayName];
    case Qt::DecorationRole: {
        const int image = imageOf(node);
        // Only image 2 gets a second pixmap, image 14, for the Selected mode.
        if (image != 2)
            return Icons::node(image);
        QIcon icon = Icons::node(2);
        icon.addPixmap(Icons::node(14).pixmap(16, 16), QIcon::Selected);
        return icon;
    }
    case Qt::ForegroundRole:
        // A rank outside 0 to 2 is drawn in black.
        return n.data.Rank >= 0 && n.data.Rank <= 2 ? rankColours_[n.data.Rank] : QColor(Qt::black);
    // CommentAsHint decides whether the tooltip shows the comment column or the hint column.
    case Qt::ToolTipRole: return n.data.CommentAsHint ? n.row[RecordColumn::Comment] : n.row[RecordColumn::Hint];
    default: return {};
    }
}

void CatalogueTreeModel::aboutToReset()
{
    beginResetModel();
}

void CatalogueTreeModel::reset()
{
    // Clearing expanded_ between the begin and end of the reset makes every category show its
    // closed image afterwards.
    expanded_.clear();
    endResetModel();
}

void CatalogueTreeModel::aboutToInsert(int parent, int childPosition)
{
    // The catalogue inserts and removes one child at a time, so each notice covers one row.
    beginInsertRows(indexOfNode(parent), childPosition, childPosition);
}

void CatalogueTreeModel::inserted()
{
    endInsertRows();
}

void CatalogueTreeModel::aboutToRemove(int parent, int childPosition)
{
    beginRemoveRows(indexOfNode(parent), childPosition, childPosition);
}

void CatalogueTreeModel::removed()
{
    endRemoveRows();
}

void CatalogueTreeModel::aboutToMove(int sourceParent, int sourcePosition, int targetParent, int targetPosition)
{
    // beginMoveRows refuses some moves, for example into the node's own subtree. Those fall back
    // to a full reset, and moving_ records which path was taken so moved ends the matching call.
    moving_ = beginMoveRows(indexOfNode(sourceParent), sourcePosition, sourcePosition, indexOfNode(targetParent),
                            targetPosition);
    if (!moving_)
        beginResetModel();
}

void CatalogueTreeModel::moved()
{
    if (moving_)
        endMoveRows();
    else
        endResetModel();
}

void CatalogueTreeModel::changed(int node)
{
    const QModelIndex i = indexOfNode(node);
    // No roles are named, so views refresh every role of the node.
    emit dataChanged(i, i);
}

Qt::ItemFlags CatalogueTreeModel::flags(const QModelIndex& index) const
{
    // Valid items can be dragged, but no drop flag is set here.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}
