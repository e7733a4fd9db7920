#pragma once

#include "RecordColumn.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// Per-node data of the catalogue tree.
struct NodeData {
    int Id = 0;  // absolute index + 1, kept so by every structural change
    bool IsCategory = false;
    int ParentId = 0;  // parent's Id, 0 at the top level; informative only
    int Rank = 1;      // 0 High, 1 Normal, 2 Low
    bool CommentAsHint = false;
    QString Pwd;  // stored form of a category password; blank when none
    bool Locked = false;

    bool HasPassword() const { return !Pwd.trimmed().isEmpty(); }
};

// Marks that the checks put on records, shown as the node's image.
enum class NodeMark { None, Error, Warning };

struct CatalogueNode {
    int level = 0;
    NodeData data;
    RecordRow row;
    NodeMark mark = NodeMark::None;
    std::uint64_t key = 0;  // stable identity for views; survives moves and renumbering
};

// Where a node or subtree goes, relative to an anchor node.
enum class Place {
    LastChild,    // last child of the anchor; anchor -1 means the end of the top level
    Before,       // previous sibling of the anchor
    LastSibling,  // last child of the anchor's parent
};

// Told about structural changes so that views can follow them. Indexes are absolute
// positions before the change; parent -1 is the top level.
class CatalogueObserver {
public:
    virtual ~CatalogueObserver() = default;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
    virtual void aboutToInsert(int parent, int childPosition) = 0;
    virtual void inserted() = 0;
    virtual void aboutToRemove(int parent, int childPosition) = 0;
    virtual void removed() = 0;
    virtual void aboutToMove(int sourceParent, int sourcePosition, int targetParent, int targetPosition) = 0;
    virtual void moved() = 0;
    virtual void changed(int index) = 0;
};

// The catalogue: a tree of categories and PDF records kept as one vector in depth-first
// order. A node's subtree is the contiguous run after it with a greater level, and its
// Id is its position + 1, so the record row of Id n is simply node n - 1.
class Catalogue {
public:
    static constexpr int TopLevel = -1;

    int size() const { return static_cast<int>(nodes_.size()); }
    bool isEmpty() const { return nodes_.empty(); }
    bool isValidIndex(int index) const { return index >= 0 && index < size(); }

    const CatalogueNode& node(int index) const { return nodes_.at(static_cast<size_t>(index)); }
    const NodeData& data(int index) const { return node(index).data; }
    const RecordRow& row(int index) const { return node(index).row; }
    int level(int index) const { return node(index).level; }
    bool isCategory(int index) const { return data(index).IsCategory; }

    // Cell edits that keep the structure. Column 19 and the node data's Id stay fixed.
    void setCell(int index, RecordColumn column, const QString& text);
    void setMark(int index, NodeMark mark);
    void setRow(int index, const RecordRow& row);
    // Everything of a node's data but its Id and ParentId, which follow its place.
    void setData(int index, const NodeData& data);

    // Node with the given Id (its index), or -1 when no node has it.
    int NodeOfRow(int id) const;
    int RowOfNode(int index) const { return data(index).Id; }
    // The texts of the node and its ancestors, outermost first, joined by "\".
    QString CategoryPath(int index) const;

    int parentOf(int index) const;
    const std::vector<int>& childrenOf(int parent) const;
    int childPosition(int index) const;
    int subtreeEnd(int index) const;          // one past the node's last descendant
    int recordCount() const;                  // number of PDF records (not categories)
    int indexOfKey(std::uint64_t key) const;  // -1 when the node is gone
    bool isInSubtree(int index, int root) const;

    void clear();
    // Adds a node as the last child of a parent (TopLevel for the top). Loading and
    // importing add node after node this way; it costs O(1) while nodes come in order.
    int appendNode(int parent, const NodeData& data, const RecordRow& row);
    // Adds a node at a place; returns its index.
    int addNode(Place place, int anchor, const NodeData& data, const RecordRow& row);
    // Removes a node with its whole subtree; returns the number of nodes removed.
    int removeNode(int index);
    // Removes many nodes, each with its subtree, in one pass that renumbers once; views
    // see one reset. Returns the number of nodes removed.
    int removeNodes(const std::vector<int>& indexes);
    // Makes room for this many nodes in all, so that a load grows no copy of the tree.
    void reserve(int nodes) { nodes_.reserve(static_cast<size_t>(nodes)); }
    // Moves a node with its subtree; false (nothing changes) when the target lies inside
    // the moved subtree. Returns the node's new index through newIndex.
    bool moveSubtree(int index, Place place, int anchor, int* newIndex = nullptr);

    // Many changes at once: observers see one reset instead of every step.
    void beginBulkChange();
    void endBulkChange();

    void addObserver(CatalogueObserver* observer);
    void removeObserver(CatalogueObserver* observer);

    // The clipboard row of cut, copy and paste: empty until the first copy.
    RecordRow clipboard;
    bool clipboardEmpty() const { return clipboard[RecordColumn::FileId].trimmed().isEmpty(); }

private:
    struct Target {
        int parent;
        int position;  // absolute index where the run goes
    };
    Target resolve(Place place, int anchor) const;
    // Rewrites Id, column 19, parent and level columns of every node from index on.
    void renumberFrom(int index);
    static void stamp(CatalogueNode& node, int index, int parent);
    void MakeRowGap(int row, CatalogueNode&& node);
    void CompactRows(int row);
    void ReorderRows(int from, int count, int to);
    void invalidate();
    void ensureIndexes() const;
    template <typename F> void notify(F f);

    std::vector<CatalogueNode> nodes_;
    std::uint64_t nextKey_ = 1;
    int bulkDepth_ = 0;
    std::vector<CatalogueObserver*> observers_;
    std::vector<int> tailPath_;  // ancestors of the last node and itself, while appending
    bool tailPathValid_ = true;

    mutable bool indexesValid_ = false;
    mutable std::vector<int> parent_;
    mutable std::vector<int> childPos_;
    mutable std::vector<std::vector<int>> children_;  // [0] is the top level, [i + 1] node i
    mutable QHash<std::uint64_t, int> keyIndex_;
    mutable int recordCount_ = 0;
};

// A new node's data and record row, the row's flag texts in step with the data;
// importance Normal.
struct NewNode {
    NodeData data;
    RecordRow row;
};
NewNode MakeNode(bool category, const QString& displayName, const QString& filePath = {}, bool commentAsHint = false);

// Importance names: "High", "Normal", "Low" for Rank 0, 1, 2; any other text is Normal.
QString ImportanceText(int rank);
int RankOfText(const QString& text);
