/*
 * Tests copying one record and pasting it into a category through the workspace, with the
 * catalogue connected to its store. The fixture builds five nodes and gives Manual non-default
 * columns so a paste can be compared column by column, and expectIdsFollowPositions checks every
 * Id and FileId against position + 1 after pastes. Pastes are checked for where the row lands,
 * what it keeps, duplicate refusals under the workspace's duplicate mode, and a copy that survives
 * a reload of the records.
 */
#include "editing/RecordClipboard.h"
#include "core/Workspace.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

namespace {

class RecordClipboardTest : public TempHome {
protected:
    // 0 Books (1 Manual), 2 Shelf (3 Inner (4 Deep)).
    RecordClipboardTest() : workspace(paths(), ui)
    {
        // The store is connected first, since the reload test saves and loads through it.
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        Catalogue& c = workspace.catalogue;
        const int books = addCategory(c, Catalogue::TopLevel, "Books");
        const int manual = addRecord(c, books, "Manual", "/pdf/manual.pdf");
        // The columns are changed on a copy of the row and written back with setRow.
        RecordRow row = c.row(manual);
        row[RecordColumn::Title] = "Manual title";
        row[RecordColumn::Attribute] = "Archive";
        row[RecordColumn::Comment] = "kept";
        row[RecordColumn::Importance] = "Low";
        c.setRow(manual, row);
        const int shelf = addCategory(c, Catalogue::TopLevel, "Shelf");
        const int inner = addCategory(c, shelf, "Inner");
        addRecord(c, inner, "Deep", "/pdf/deep.pdf");
    }

    // Position 0 must hold Id 1 and FileId "1", and so on for every node.
    void expectIdsFollowPositions()
    {
        for (int i = 0; i < catalogue().size(); ++i) {
            EXPECT_EQ(catalogue().data(i).Id, i + 1);
            EXPECT_EQ(catalogue().row(i)[RecordColumn::FileId], QString::number(i + 1));
        }
    }

    Catalogue& catalogue() { return workspace.catalogue; }

    // ui comes before workspace, which is built from it in declaration order.
    ScriptedUi ui;
    Workspace workspace;
};

TEST_F(RecordClipboardTest, APasteCarriesEveryColumnToTheEndOfTheCategory)
{
    // Before any copy a paste does nothing, and a category can't be copied.
    EXPECT_EQ(PasteRecord(workspace, 2).kind, PasteOutcome::Nothing) << "nothing copied yet";
    EXPECT_FALSE(CopyRecord(catalogue(), 0)) << "categories are not copied";
    ASSERT_TRUE(CopyRecord(catalogue(), 1));
    const RecordRow source = catalogue().row(1);
    const PasteOutcome pasted = PasteRecord(workspace, 4);  // a record: its category Inner
    ASSERT_EQ(pasted.kind, PasteOutcome::Pasted);
    EXPECT_EQ(pasted.target, 3);
    EXPECT_EQ(pasted.node, 5) << "after Deep, the last child of Inner";
    EXPECT_EQ(catalogue().parentOf(pasted.node), 3);
    const RecordRow& row = catalogue().row(pasted.node);
    // Every column from 1 on must match the source except FileId, ParentId and Level, which follow
    // the row's new place.
    for (int column = 1; column < RecordColumnCount; ++column) {
        const auto c = RecordColumn(column);
        if (c != RecordColumn::FileId && c != RecordColumn::ParentId && c != RecordColumn::Level) {
            EXPECT_EQ(row.cell(column), source.cell(column)) << "column " << column;
        }
    }
    EXPECT_EQ(catalogue().data(pasted.node).Rank, 2);
    expectIdsFollowPositions();

    ui.clear();
    // Pasting again into Inner (3) is a duplicate: one message, 6, and still six nodes.
    EXPECT_EQ(PasteRecord(workspace, 3).kind, PasteOutcome::Duplicate);
    EXPECT_EQ(ui.messages(), std::vector<int>{6});
    EXPECT_EQ(catalogue().size(), 6);
}

TEST_F(RecordClipboardTest, WithoutDuplicateChecksTopLevelPastesAddDistinctRows)
{
    workspace.options.DuplicateMode = 0;
    ASSERT_TRUE(CopyRecord(catalogue(), 1));
    // -1 pastes at the top level, appended after Deep at 5 and then 6, with distinct keys.
    const PasteOutcome first = PasteRecord(workspace, -1);
    const PasteOutcome second = PasteRecord(workspace, -1);
    ASSERT_EQ(second.kind, PasteOutcome::Pasted);
    EXPECT_EQ(first.node, 5);
    EXPECT_EQ(second.node, 6);
    EXPECT_EQ(catalogue().parentOf(second.node), Catalogue::TopLevel);
    EXPECT_NE(catalogue().node(first.node).key, catalogue().node(second.node).key);
    expectIdsFollowPositions();

    workspace.options.DuplicateMode = 2;
    EXPECT_EQ(PasteRecord(workspace, -1).kind, PasteOutcome::Duplicate)
        << "at the top level every node counts, Manual included";
}

TEST_F(RecordClipboardTest, TheClipboardOutlivesAReload)
{
    // Saving first gives the reload something to load; Deep, copied at position 4, is then pasted
    // into Books (0) after Manual, landing at 2.
    ASSERT_EQ(workspace.store.SaveAllRecords(false), StoreOutcome::Done);
    ASSERT_TRUE(CopyRecord(catalogue(), 4));
    ASSERT_EQ(workspace.store.LoadRecords(), StoreOutcome::Done);
    EXPECT_EQ(PasteRecord(workspace, 0).kind, PasteOutcome::Pasted);
    EXPECT_EQ(catalogue().row(2)[RecordColumn::DisplayName], "Deep");
}

}  // namespace
