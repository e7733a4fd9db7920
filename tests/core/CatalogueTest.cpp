#include "core/Catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

RecordRow rowFor(const QString& tag, bool category)
{
    RecordRow row;
    row[RecordColumn::DisplayName] = tag;
    row[RecordColumn::FilePath] = category ? QString() : QStringLiteral("/pdf/%1.pdf").arg(tag);
    row[RecordColumn::Comment] = QStringLiteral("comment of %1").arg(tag);
    row[RecordColumn::Hint] = QStringLiteral("hint %1").arg(tag);
    row[RecordColumn::Title] = QStringLiteral("title %1").arg(tag);
    row[RecordColumn::CatelogFlg] = BoolText(category);
    return row;
}

NodeData dataFor(bool category, int rank)
{
    NodeData d;
    d.IsCategory = category;
    d.Rank = rank;
    d.Pwd = category && rank == 0 ? QStringLiteral("secret") : QString();
    return d;
}

// A plain pointer tree that performs the same operations, to compare against.
struct RefNode {
    QString tag;
    bool category = false;
    RefNode* parent = nullptr;
    std::vector<std::unique_ptr<RefNode>> children;
};

struct RefTree {
    RefNode root;  // its children are the top level

    void flatten(RefNode* n, int level, std::vector<std::pair<RefNode*, int>>& out)
    {
        for (auto& c : n->children) {
            out.emplace_back(c.get(), level);
            flatten(c.get(), level + 1, out);
        }
    }
    std::vector<std::pair<RefNode*, int>> order()
    {
        std::vector<std::pair<RefNode*, int>> out;
        flatten(&root, 0, out);
        return out;
    }
    static size_t indexIn(RefNode* n)
    {
        auto& siblings = n->parent->children;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == n)
                return i;
        return 0;
    }
    std::unique_ptr<RefNode> detach(RefNode* n)
    {
        auto& siblings = n->parent->children;
        const size_t i = indexIn(n);
        auto owned = std::move(siblings[i]);
        siblings.erase(siblings.begin() + static_cast<long>(i));
        return owned;
    }
    // Same places as the catalogue: anchor nullptr is the top level.
    void place(std::unique_ptr<RefNode> n, Place where, RefNode* anchor)
    {
        RefNode* parent = &root;
        size_t at = root.children.size();
        if (anchor) {
            if (where == Place::LastChild) {
                parent = anchor;
                at = anchor->children.size();
            } else {
                parent = anchor->parent;
                at = where == Place::Before ? indexIn(anchor) : parent->children.size();
            }
        }
        n->parent = parent;
        parent->children.insert(parent->children.begin() + static_cast<long>(at), std::move(n));
    }
    static bool within(RefNode* n, RefNode* root)
    {
        for (; n; n = n->parent)
            if (n == root)
                return true;
        return false;
    }
};

void expectInvariants(const Catalogue& cat, RefTree& ref, std::map<QString, RecordRow>& rows)
{
    const auto order = ref.order();
    ASSERT_EQ(cat.size(), static_cast<int>(order.size()));
    int records = 0;
    for (int i = 0; i < cat.size(); ++i) {
        const CatalogueNode& n = cat.node(i);
        const auto& [refNode, refLevel] = order[static_cast<size_t>(i)];
        SCOPED_TRACE(QStringLiteral("node %1 (%2)").arg(i).arg(refNode->tag).toStdString());
        EXPECT_EQ(n.data.Id, i + 1);
        EXPECT_EQ(n.row[RecordColumn::FileId], QString::number(i + 1));
        EXPECT_EQ(cat.RowOfNode(i), i + 1);
        EXPECT_EQ(cat.NodeOfRow(i + 1), i);
        EXPECT_EQ(n.level, refLevel);
        EXPECT_EQ(n.row[RecordColumn::Level], QString::number(refLevel));
        EXPECT_EQ(n.row[RecordColumn::DisplayName], refNode->tag);
        EXPECT_EQ(n.data.IsCategory, refNode->category);
        const int parent = cat.parentOf(i);
        if (refNode->parent == &ref.root) {
            EXPECT_EQ(parent, Catalogue::TopLevel);
            EXPECT_EQ(n.data.ParentId, 0);
        } else {
            ASSERT_GE(parent, 0);
            EXPECT_EQ(cat.row(parent)[RecordColumn::DisplayName], refNode->parent->tag);
            EXPECT_LT(parent, i);
            EXPECT_EQ(n.data.ParentId, parent + 1);
            EXPECT_EQ(n.row[RecordColumn::ParentId], QString::number(parent + 1));
        }
        EXPECT_EQ(cat.childrenOf(parent).at(static_cast<size_t>(cat.childPosition(i))), i);
        EXPECT_EQ(cat.indexOfKey(n.key), i);
        // Every other cell travels with its node.
        RecordRow expected = rows.at(refNode->tag);
        for (RecordColumn c : {RecordColumn::FileId, RecordColumn::Level, RecordColumn::ParentId})
            expected[c] = n.row[c];
        EXPECT_EQ(n.row, expected);
        records += n.data.IsCategory ? 0 : 1;
    }
    EXPECT_EQ(cat.recordCount(), records);
}

TEST(CatalogueTest, RandomEditsKeepEveryInvariant)
{
    std::mt19937 random(20261216);
    Catalogue cat;
    RefTree ref;
    std::map<QString, RecordRow> rows;
    int nextTag = 0;
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto refAt = [&](int index) { return ref.order()[static_cast<size_t>(index)].first; };
    const Place places[] = {Place::LastChild, Place::Before, Place::LastSibling};

    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int op = cat.size() < 5 ? 0 : pick(10);
        if (op < 5) {  // add
            const bool category = pick(3) == 0;
            const QString tag = QStringLiteral("n%1").arg(nextTag++);
            rows[tag] = rowFor(tag, category);
            Place where = places[pick(3)];
            int anchor = cat.isEmpty() || pick(6) == 0 ? Catalogue::TopLevel : pick(cat.size());
            if (where == Place::LastChild && anchor >= 0 && !cat.isCategory(anchor))
                where = Place::LastSibling;
            auto node = std::make_unique<RefNode>();
            node->tag = tag;
            node->category = category;
            ref.place(std::move(node), anchor < 0 ? Place::LastChild : where, anchor < 0 ? nullptr : refAt(anchor));
            const int at = op == 0 && pick(2) == 0 && (anchor < 0 || where == Place::LastChild)
                ? cat.appendNode(anchor, dataFor(category, pick(3)), rows[tag])
                : cat.addNode(anchor < 0 ? Place::LastChild : where, anchor, dataFor(category, pick(3)), rows[tag]);
            EXPECT_EQ(cat.row(at)[RecordColumn::DisplayName], tag);
        } else if (op < 7) {  // remove with subtree
            const int index = pick(cat.size());
            const int expected = cat.subtreeEnd(index) - index;
            ref.detach(refAt(index));
            EXPECT_EQ(cat.removeNode(index), expected);
        } else {  // move a subtree
            const int index = pick(cat.size());
            Place where = places[pick(3)];
            const int anchor = pick(8) == 0 ? Catalogue::TopLevel : pick(cat.size());
            if (where == Place::LastChild && anchor >= 0 && !cat.isCategory(anchor))
                where = Place::Before;
            RefNode* moving = refAt(index);
            RefNode* anchorNode = anchor < 0 ? nullptr : refAt(anchor);
            const QString tag = moving->tag;
            int newIndex = -1;
            const bool moved = cat.moveSubtree(index, anchor < 0 ? Place::LastChild : where, anchor, &newIndex);
            if (anchorNode && RefTree::within(anchorNode, moving)) {
                EXPECT_FALSE(moved);
            } else {
                ASSERT_TRUE(moved);
                ref.place(ref.detach(moving), anchor < 0 ? Place::LastChild : where, anchorNode);
                EXPECT_EQ(cat.row(newIndex)[RecordColumn::DisplayName], tag);
            }
        }
        expectInvariants(cat, ref, rows);
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(CatalogueTest, NestedSubtreeMoveKeepsEveryRecordsColumns)
{
    Catalogue cat;
    const int a = cat.appendNode(Catalogue::TopLevel, dataFor(true, 1), rowFor("A", true));
    const int b = cat.appendNode(a, dataFor(true, 1), rowFor("B", true));
    cat.appendNode(b, dataFor(false, 0), rowFor("b1", false));
    const int c = cat.appendNode(b, dataFor(true, 2), rowFor("C", true));
    cat.appendNode(c, dataFor(false, 2), rowFor("c1", false));
    cat.appendNode(a, dataFor(false, 1), rowFor("a1", false));
    const int z = cat.appendNode(Catalogue::TopLevel, dataFor(true, 1), rowFor("Z", true));
    cat.appendNode(z, dataFor(false, 1), rowFor("z1", false));

    int moved = -1;
    ASSERT_TRUE(cat.moveSubtree(b, Place::LastChild, cat.NodeOfRow(7), &moved));

    QStringList order;
    for (int i = 0; i < cat.size(); ++i)
        order << QStringLiteral("%1:%2").arg(cat.row(i)[RecordColumn::DisplayName]).arg(cat.level(i));
    EXPECT_EQ(order.join(' '), "A:0 a1:1 Z:0 z1:1 B:1 b1:2 C:2 c1:3");
    EXPECT_EQ(moved, 4);
    for (int i = 0; i < cat.size(); ++i) {
        const QString tag = cat.row(i)[RecordColumn::DisplayName];
        RecordRow expected = rowFor(tag, cat.isCategory(i));
        for (RecordColumn col : {RecordColumn::FileId, RecordColumn::Level, RecordColumn::ParentId})
            expected[col] = cat.row(i)[col];
        EXPECT_EQ(cat.row(i), expected) << tag.toStdString();
    }
    EXPECT_EQ(cat.data(cat.NodeOfRow(8)).Rank, 2);  // c1 kept its node data
    EXPECT_EQ(cat.CategoryPath(7), "Z\\B\\C\\c1");
    EXPECT_FALSE(cat.moveSubtree(2, Place::LastChild, 7)) << "a node cannot move into its own subtree";
}

TEST(CatalogueTest, EmptyCatalogue)
{
    Catalogue cat;
    EXPECT_TRUE(cat.isEmpty());
    EXPECT_EQ(cat.recordCount(), 0);
    EXPECT_TRUE(cat.childrenOf(Catalogue::TopLevel).empty());
    EXPECT_EQ(cat.NodeOfRow(1), -1);
    EXPECT_EQ(cat.removeNode(0), 0);
    EXPECT_TRUE(cat.clipboardEmpty());
    cat.appendNode(Catalogue::TopLevel, dataFor(false, 1), rowFor("x", false));
    cat.clear();
    EXPECT_TRUE(cat.isEmpty());
    EXPECT_EQ(cat.recordCount(), 0);
}

TEST(CatalogueTest, ImportanceNames)
{
    const std::vector<std::pair<QString, int>> cases = {{"High", 0}, {"Normal", 1}, {"Low", 2}, {"high", 1},
                                                        {"", 1},     {"Urgent", 1}, {" Low", 1}};
    for (const auto& [text, rank] : cases)
        EXPECT_EQ(RankOfText(text), rank) << text.toStdString();
    EXPECT_EQ(ImportanceText(0), "High");
    EXPECT_EQ(ImportanceText(1), "Normal");
    EXPECT_EQ(ImportanceText(2), "Low");
    EXPECT_EQ(ImportanceText(7), "Normal");
}

}  // namespace
