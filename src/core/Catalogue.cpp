/*
 * Holds the catalogue tree as one vector in depth-first order, where each node carries a level.
 * Parent links, sibling lists, child positions, the key lookup and the record count are derived
 * from that vector. ensureIndexes rebuilds them lazily, and every structural change drops them
 * through invalidate. Inserts, removals and moves notify observers before and after, using
 * positions in the tree as it stood before the change. Inside a bulk change those notices are held
 * back and replaced by one aboutToReset/reset pair. After each change renumberFrom rewrites the
 * Ids, while tailPath_ lets in-order appends skip the general insert path.
 */
#include "Catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Indexed by rank 0 to 2; ImportanceText and RankOfText both map through this array so that they
// stay inverse.
const QString kImportanceNames[] = {QStringLiteral("High"), QStringLiteral("Normal"), QStringLiteral("Low")};

}  // namespace

QString ImportanceText(int rank)
{
    // Out-of-range ranks fall back to Normal, so rank 5 gives "Normal".
    if (rank < 0 || rank > 2)
        rank = 1;
    return kImportanceNames[rank];
}

// The flag columns of the row are written from the same values as the data so that both agree;
// Importance comes from the default Rank 1.
NewNode MakeNode(bool category, const QString& displayName, const QString& filePath, bool commentAsHint)
{
    NewNode node;
    node.data.IsCategory = category;
    node.data.CommentAsHint = commentAsHint;
    node.row[RecordColumn::DisplayName] = displayName;
    node.row[RecordColumn::FilePath] = filePath;
    node.row[RecordColumn::CatelogFlg] = BoolText(category);
    node.row[RecordColumn::CommentAsHint] = BoolText(commentAsHint);
    node.row[RecordColumn::Importance] = ImportanceText(node.data.Rank);
    return node;
}

// The comparison is exact and case-sensitive, so "high" gives 1.
int RankOfText(const QString& text)
{
    for (int rank = 0; rank < 3; ++rank)
        if (text == kImportanceNames[rank])
            return rank;
    return 1;
}

// Notices are dropped inside a bulk change because the closing reset tells views to reread
// everything.
template <typename F> void Catalogue::notify(F f)
{
    if (bulkDepth_ > 0)
        return;
    for (CatalogueObserver* observer : observers_)
        f(observer);
}

void Catalogue::addObserver(CatalogueObserver* observer)
{
    observers_.push_back(observer);
}

void Catalogue::removeObserver(CatalogueObserver* observer)
{
    std::erase(observers_, observer);
}

void Catalogue::beginBulkChange()
{
    // Only the outermost begin sends aboutToReset; nested calls only count. Each begin needs a
    // matching endBulkChange.
    if (bulkDepth_++ == 0)
        for (CatalogueObserver* observer : observers_)
            observer->aboutToReset();
}

void Catalogue::endBulkChange()
{
    if (--bulkDepth_ == 0)
        for (CatalogueObserver* observer : observers_)
            observer->reset();
}

// The FileId column is ignored because renumbering owns it. The edit changes no structure, so
// views get only changed().
void Catalogue::setCell(int index, RecordColumn column, const QString& text)
{
    if (column == RecordColumn::FileId)
        return;
    nodes_.at(static_cast<size_t>(index)).row[column] = text;
    notify([index](CatalogueObserver* o) { o->changed(index); });
}

void Catalogue::setMark(int index, NodeMark mark)
{
    nodes_.at(static_cast<size_t>(index)).mark = mark;
    notify([index](CatalogueObserver* o) { o->changed(index); });
}

void Catalogue::setRow(int index, const RecordRow& row)
{
    CatalogueNode& n = nodes_.at(static_cast<size_t>(index));
    const RecordRow old = n.row;
    n.row = row;
    // Id, Level and ParentId follow the node's place, so they keep their old texts whatever the
    // new row holds.
    for (RecordColumn c : {RecordColumn::FileId, RecordColumn::Level, RecordColumn::ParentId})
        n.row[c] = old[c];
    notify([index](CatalogueObserver* o) { o->changed(index); });
}

void Catalogue::setData(int index, const NodeData& data)
{
    NodeData& stored = nodes_.at(static_cast<size_t>(index)).data;
    const NodeData old = stored;
    stored = data;
    stored.Id = old.Id;
    stored.ParentId = old.ParentId;
    // Changing the category flag must drop the indexes because recordCount counts only
    // non-categories.
    if (old.IsCategory != data.IsCategory)
        invalidate();  // the record count follows the flag
    notify([index](CatalogueObserver* o) { o->changed(index); });
}

int Catalogue::NodeOfRow(int id) const
{
    // Id n lives at index n - 1, so Id 1 gives 0 and Id 0 gives -1.
    return isValidIndex(id - 1) ? id - 1 : -1;
}

QString Catalogue::CategoryPath(int index) const
{
    QStringList parts;
    // The loop climbs until parentOf returns TopLevel (-1), prepending each display name, so a
    // node under two categories reads "Outer\Inner\Node".
    for (int i = index; i >= 0; i = parentOf(i))
        parts.prepend(row(i)[RecordColumn::DisplayName]);
    return parts.join(QLatin1Char('\\'));
}

void Catalogue::invalidate()
{
    indexesValid_ = false;
}

// Rebuilds all derived indexes in one pass. path[L] holds the latest node seen at level L, and
// because of depth-first order a node at level L has path[L - 1] as its parent. children_ is
// shifted by one so that TopLevel maps to slot 0. Siblings are pushed in index order, so each list
// is ascending, which the lower_bound calls in addNode and moveSubtree rely on. For example,
// levels 0,1,1,0 give parents -1,0,0,-1 and top-level children {0, 3}.
void Catalogue::ensureIndexes() const
{
    if (indexesValid_)
        return;
    const size_t n = nodes_.size();
    parent_.assign(n, TopLevel);
    childPos_.assign(n, 0);
    children_.assign(n + 1, {});
    keyIndex_.clear();
    keyIndex_.reserve(static_cast<qsizetype>(n));
    recordCount_ = 0;
    std::vector<int> path;  // path[level] = index of the current node at that level
    for (size_t i = 0; i < n; ++i) {
        const CatalogueNode& node = nodes_[i];
        const auto lvl = static_cast<size_t>(node.level);
        path.resize(lvl);
        const int parent = lvl == 0 ? TopLevel : path[lvl - 1];
        parent_[i] = parent;
        auto& siblings = children_[static_cast<size_t>(parent) + 1];
        childPos_[i] = static_cast<int>(siblings.size());
        siblings.push_back(static_cast<int>(i));
        path.push_back(static_cast<int>(i));
        keyIndex_.insert(node.key, static_cast<int>(i));
        if (!node.data.IsCategory)
            ++recordCount_;
    }
    indexesValid_ = true;
}

int Catalogue::parentOf(int index) const
{
    ensureIndexes();
    return parent_.at(static_cast<size_t>(index));
}

const std::vector<int>& Catalogue::childrenOf(int parent) const
{
    ensureIndexes();
    return children_.at(static_cast<size_t>(parent) + 1);
}

int Catalogue::childPosition(int index) const
{
    ensureIndexes();
    return childPos_.at(static_cast<size_t>(index));
}

// A linear scan that needs no indexes. With levels 0,1,2,1,0, subtreeEnd(0) is 4.
int Catalogue::subtreeEnd(int index) const
{
    const int lvl = level(index);
    int end = index + 1;
    while (end < size() && nodes_[static_cast<size_t>(end)].level > lvl)
        ++end;
    return end;
}

bool Catalogue::isInSubtree(int index, int root) const
{
    // The root itself counts as inside its own subtree.
    return root >= 0 && index >= root && index < subtreeEnd(root);
}

int Catalogue::recordCount() const
{
    ensureIndexes();
    return recordCount_;
}

int Catalogue::indexOfKey(std::uint64_t key) const
{
    ensureIndexes();
    return keyIndex_.value(key, -1);
}

void Catalogue::clear()
{
    // clear sends its reset pair directly. The tail path is valid and empty because no nodes
    // remain.
    notify([](CatalogueObserver* o) { o->aboutToReset(); });
    nodes_.clear();
    tailPath_.clear();
    tailPathValid_ = true;
    invalidate();
    notify([](CatalogueObserver* o) { o->reset(); });
}

void Catalogue::renumberFrom(int index)
{
    if (index >= size())
        return;
    // The indexes are rebuilt first because stamp needs each node's current parent. Every node
    // from index on is stamped, since an insert or a removal shifts all later positions.
    invalidate();
    ensureIndexes();
    for (int i = std::max(index, 0); i < size(); ++i)
        stamp(nodes_[static_cast<size_t>(i)], i, parent_[static_cast<size_t>(i)]);
}

void Catalogue::stamp(CatalogueNode& node, int index, int parent)
{
    // Index 4 under parent index 1 gives Id 5 and ParentId 2.
    node.data.Id = index + 1;
    node.data.ParentId = parent == TopLevel ? 0 : parent + 1;
    node.row[RecordColumn::FileId] = QString::number(node.data.Id);
    node.row[RecordColumn::ParentId] = QString::number(node.data.ParentId);
    node.row[RecordColumn::Level] = QString::number(node.level);
}

Catalogue::Target Catalogue::resolve(Place place, int anchor) const
{
    // An invalid or TopLevel anchor always means the end of the top level, whatever the place.
    if (anchor == TopLevel || !isValidIndex(anchor))
        return {TopLevel, size()};
    switch (place) {
    // LastChild lands after the anchor's whole subtree, Before lands at the anchor itself, and
    // LastSibling lands after the parent's subtree, or at the end for top-level anchors.
    case Place::LastChild: return {anchor, subtreeEnd(anchor)};
    case Place::Before: return {parentOf(anchor), anchor};
    case Place::LastSibling: {
        const int parent = parentOf(anchor);
        return {parent, parent == TopLevel ? size() : subtreeEnd(parent)};
    }
    }
    throw std::logic_error("unknown place");
}

void Catalogue::MakeRowGap(int row, CatalogueNode&& node)
{
    // row is one-based, so the node lands at index row - 1, and renumbering starts there.
    nodes_.insert(nodes_.begin() + (row - 1), std::move(node));
    renumberFrom(row - 1);
}

void Catalogue::CompactRows(int row)
{
    renumberFrom(row - 1);
}

void Catalogue::ReorderRows(int from, int count, int to)
{
    auto first = nodes_.begin();
    // The rotation moves the run [from, from + count) so that it ends just before to. For example,
    // on ABCDEF with from 1, count 2 and to 5 it gives ADEBCF, and the run now starts at to -
    // count = 3. When moving backward, the run starts at to.
    if (to > from)
        std::rotate(first + from, first + from + count, first + to);
    else
        std::rotate(first + to, first + from, first + from + count);
    renumberFrom(std::min(from, to));
}

int Catalogue::appendNode(int parent, const NodeData& data, const RecordRow& row)
{
    // The path is rebuilt by climbing from the last node through parentOf after any change other
    // than an append.
    if (!tailPathValid_) {
        tailPath_.clear();
        for (int i = size() - 1; i >= 0; i = parentOf(i))
            tailPath_.insert(tailPath_.begin(), i);
        tailPathValid_ = true;
    }
    // A parent on the last node's ancestor path takes its new last child at the very end of the
    // vector. That needs no shifting and stamps only the new node. Any other parent goes through
    // addNode.
    const bool onTail = parent == TopLevel
        || (isValidIndex(parent) && static_cast<size_t>(level(parent)) < tailPath_.size()
            && tailPath_[static_cast<size_t>(level(parent))] == parent);
    if (!onTail)
        return addNode(Place::LastChild, parent, data, row);

    const int lvl = parent == TopLevel ? 0 : level(parent) + 1;
    const int index = size();
    // The new node's child position is the parent's current child count, which makes it the last
    // child.
    notify([&](CatalogueObserver* o) { o->aboutToInsert(parent, static_cast<int>(childrenOf(parent).size())); });
    CatalogueNode node{lvl, data, row, NodeMark::None, nextKey_++};
    stamp(node, index, parent);
    nodes_.push_back(std::move(node));
    // The new node becomes the tail, so the path is cut back to its level before the node is
    // pushed.
    tailPath_.resize(static_cast<size_t>(lvl));
    tailPath_.push_back(index);
    invalidate();
    notify([](CatalogueObserver* o) { o->inserted(); });
    return index;
}

int Catalogue::addNode(Place place, int anchor, const NodeData& data, const RecordRow& row)
{
    const Target target = resolve(place, anchor);
    const auto& siblings = childrenOf(target.parent);
    // lower_bound on the ascending sibling list counts the siblings before the target position,
    // which gives the new node's child position.
    const int childPos =
        static_cast<int>(std::lower_bound(siblings.begin(), siblings.end(), target.position) - siblings.begin());
    notify([&](CatalogueObserver* o) { o->aboutToInsert(target.parent, childPos); });
    const int lvl = target.parent == TopLevel ? 0 : level(target.parent) + 1;
    // An insert may land mid-vector, so the tail path must be rebuilt on the next append.
    tailPathValid_ = false;
    MakeRowGap(target.position + 1, CatalogueNode{lvl, data, row, NodeMark::None, nextKey_++});
    notify([](CatalogueObserver* o) { o->inserted(); });
    // The node lands at target.position, which is the index returned.
    return target.position;
}

int Catalogue::removeNode(int index)
{
    if (!isValidIndex(index))
        return 0;
    // The notice is sent before the erase, while the indexes still describe the tree before the
    // change.
    notify([&](CatalogueObserver* o) { o->aboutToRemove(parentOf(index), childPosition(index)); });
    const int end = subtreeEnd(index);
    nodes_.erase(nodes_.begin() + index, nodes_.begin() + end);
    tailPathValid_ = false;
    invalidate();
    CompactRows(index + 1);
    notify([](CatalogueObserver* o) { o->removed(); });
    return end - index;
}

int Catalogue::removeNodes(const std::vector<int>& indexes)
{
    // Each picked node marks its whole subtree in gone, so duplicates and picks nested inside
    // another pick are removed only once. When nothing valid is picked, the function returns 0
    // without notifying anyone.
    std::vector<char> gone(nodes_.size(), 0);
    int first = size();
    for (const int index : indexes) {
        if (!isValidIndex(index) || gone[static_cast<size_t>(index)])
            continue;
        first = std::min(first, index);
        std::fill(gone.begin() + index, gone.begin() + subtreeEnd(index), 1);
    }
    if (first == size())
        return 0;
    beginBulkChange();
    size_t kept = static_cast<size_t>(first);
    // The in-place compaction keeps the order of the surviving nodes, so depth-first order holds.
    // Renumbering starts at first, the lowest removed index.
    for (size_t i = kept; i < nodes_.size(); ++i)
        if (!gone[i])
            nodes_[kept++] = std::move(nodes_[i]);
    const int removed = size() - static_cast<int>(kept);
    nodes_.resize(kept);
    tailPathValid_ = false;
    invalidate();
    CompactRows(first + 1);
    endBulkChange();
    return removed;
}

bool Catalogue::moveSubtree(int index, Place place, int anchor, int* newIndex)
{
    if (!isValidIndex(index))
        return false;
    // The anchor may not be the moved node or anything below it.
    if (anchor != TopLevel && isInSubtree(anchor, index))
        return false;
    const Target target = resolve(place, anchor);
    const int sourceParent = parentOf(index);
    const int sourcePos = childPosition(index);
    const auto& targetSiblings = childrenOf(target.parent);
    const int targetPos = static_cast<int>(
        std::lower_bound(targetSiblings.begin(), targetSiblings.end(), target.position) - targetSiblings.begin());
    // Already in place: the target falls just before or just after the node among its own
    // siblings.
    if (sourceParent == target.parent && (targetPos == sourcePos || targetPos == sourcePos + 1)) {
        if (newIndex)
            *newIndex = index;
        return true;  // already there
    }

    notify([&](CatalogueObserver* o) { o->aboutToMove(sourceParent, sourcePos, target.parent, targetPos); });
    const int end = subtreeEnd(index);
    const int count = end - index;
    // Every node of the run shifts by the same amount, so the root lands one level below the
    // target parent and its descendants keep their relative depth.
    const int shift = (target.parent == TopLevel ? 0 : level(target.parent) + 1) - level(index);
    for (int i = index; i < end; ++i)
        nodes_[static_cast<size_t>(i)].level += shift;
    ReorderRows(index, count, target.position);
    tailPathValid_ = false;
    if (newIndex)
        *newIndex = target.position > index ? target.position - count : target.position;
    notify([](CatalogueObserver* o) { o->moved(); });
    return true;
}
