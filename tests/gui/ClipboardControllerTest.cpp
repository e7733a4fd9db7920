/*
 * Exercises the category tree's clipboard and drag-and-drop handling in a main window holding five
 * nodes. It covers the tree's hit test, a drop and a paste that each select their result, a
 * refused cut that still keeps the copy, and the standard key sequences, which act only while the
 * tree has the focus. Node numbers shift as nodes move, so each step names the node by its new
 * index.
 */
#include "gui/editing/ClipboardController.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/catalogue/CategoryTree.h"
#include "support/CatalogueFixtures.h"
#include "support/gui/MainWindowFixture.h"

#include <QAction>
#include <QTest>

namespace {

class ClipboardControllerTest : public MainWindowFixture {
protected:
    // 0 Books (1 Manual, 2 Sub (3 Nested)), 4 Shelf.
    void SetUp() override
    {
        prepareHome([this](Workspace& w) {
            const int books = addCategory(w.catalogue, Catalogue::TopLevel, "Books");
            addRecord(w.catalogue, books, "Manual", file("manual.pdf"));
            const int sub = addCategory(w.catalogue, books, "Sub");
            addRecord(w.catalogue, sub, "Nested", file("nested.pdf"));
            addCategory(w.catalogue, Catalogue::TopLevel, "Shelf");
        });
        window = openWindow();
        // Every row is expanded, so each node has a real visual rectangle for the hit-test checks.
        tree()->expandAll();
    }

    CategoryTree* tree() const { return window->categoryTree(); }
    QRect rowRect(int node) const { return tree()->visualRect(indexOfNode(*window, node)); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(ClipboardControllerTest, TheHitTestTellsLabelIndentButtonAndEmptySpace)
{
    const QRect sub = rowRect(2);  // Sub has a child: it shows an expand button
    const int middle = sub.center().y();
    EXPECT_EQ(tree()->hitAreaAt({sub.left() + 4, middle}), HitArea::Label);
    // Half an indentation to the left of the label lies in the expand button's column, which only
    // a row with children uses.
    EXPECT_EQ(tree()->hitAreaAt({sub.left() - tree()->indentation() / 2, middle}), HitArea::Button);
    EXPECT_EQ(tree()->hitAreaAt({2, middle}), HitArea::Indent);
    EXPECT_EQ(tree()->hitAreaAt({tree()->viewport()->width() - 3, middle}), HitArea::RightOfLabel);
    // Near the bottom of the viewport lies below the last row.
    EXPECT_EQ(tree()->hitAreaAt({sub.left() + 4, tree()->viewport()->height() - 2}), HitArea::BelowRows);
    const QRect manual = rowRect(1);  // no children: left of the icon is all indent
    EXPECT_EQ(tree()->hitAreaAt({manual.left() - 3, manual.center().y()}), HitArea::Indent);
}

TEST_F(ClipboardControllerTest, DroppingAndPastingSelectTheirResult)
{
    ClipboardController& clipboard = window->clipboard();
    tree()->selectNode(1);                                                           // Manual
    // Dropped on Shelf's label, Manual becomes Shelf's child. With Manual gone from index 1, the
    // order is Books 0, Sub 1, Nested 2, Shelf 3, Manual 4.
    clipboard.handleDrop(tree(), {DropEnd::Catalogue, 4, nullptr}, HitArea::Label);  // onto Shelf
    const Catalogue& c = workspace.catalogue;
    EXPECT_EQ(c.row(4)[RecordColumn::DisplayName], "Manual");
    EXPECT_EQ(c.parentOf(4), 3);
    EXPECT_EQ(tree()->selectedNode(), 4);

    window->prepareNodeMenus();
    EXPECT_TRUE(clipboard.copy->isEnabled());
    EXPECT_FALSE(clipboard.paste->isEnabled()) << "nothing copied yet";
    // Refuses the deletion the cut asks about, so no node goes; the copy half of the cut still
    // holds, which enables Paste.
    ui.answer(Answer::No);
    clipboard.cut->trigger();
    EXPECT_EQ(c.size(), 5) << "the deletion was refused";
    window->prepareNodeMenus();
    EXPECT_TRUE(clipboard.paste->isEnabled()) << "the copy stays";

    tree()->selectNode(1);  // Sub
    // The pasted copy becomes Sub's last child, after Nested, at index 3; the selection stays on
    // Sub and the details list it.
    clipboard.paste->trigger();
    EXPECT_EQ(c.row(3)[RecordColumn::DisplayName], "Manual");
    EXPECT_EQ(c.parentOf(3), 1);
    EXPECT_EQ(tree()->selectedNode(), 1);
    EXPECT_EQ(window->details().listing().listedKey(), c.node(1).key);
}

// Delete, Cut, Copy and Paste act on the selected node while the tree has the focus, and
// reach no node from anywhere else.
TEST_F(ClipboardControllerTest, TheStandardKeysWorkInTheTree)
{
    const Catalogue& c = workspace.catalogue;
    tree()->setFocus();
    tree()->selectNode(1);  // Manual
    QTest::keySequence(tree(), QKeySequence::Copy);
    tree()->selectNode(4);  // Shelf
    QTest::keySequence(tree(), QKeySequence::Paste);
    // Copy on Manual and Paste on Shelf add a sixth node, the copy, as Shelf's child at index 5.
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(c.row(5)[RecordColumn::DisplayName], "Manual");
    EXPECT_EQ(c.parentOf(5), 4);

    tree()->selectNode(5);
    ui.answer(Answer::Yes);
    window->details().grid()->setFocus();
    // With the grid focused, the Delete key removes nothing, even though a Yes answer is queued.
    QTest::keySequence(window->details().grid(), QKeySequence::Delete);
    EXPECT_EQ(c.size(), 6) << "the key belongs to the tree";
    tree()->setFocus();
    QTest::keySequence(tree(), QKeySequence::Delete);
    EXPECT_EQ(c.size(), 5);

    tree()->selectNode(1);
    ui.answer(Answer::Yes);
    // Cut with Yes removes Manual; Shelf moves up to index 3.
    QTest::keySequence(tree(), QKeySequence::Cut);
    EXPECT_EQ(c.size(), 4);
    tree()->selectNode(3);  // Shelf
    QTest::keySequence(tree(), QKeySequence::Paste);
    EXPECT_EQ(c.size(), 5);
    // The cut Manual is pasted under Shelf as node 4.
    EXPECT_EQ(c.parentOf(4), 3);
}

}  // namespace
