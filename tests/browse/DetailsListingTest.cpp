/*
 * Tests DetailsListing, the grid of the records placed directly inside one category, along with
 * the functions that read record files into the catalogue. The fixture builds Books with two
 * records and a sub-category, Shelves holding only a sub-category, a locked category and an empty
 * one. list reports whether it listed the category, left the grid unchanged, only moved the
 * current row or ignored the node. Marks, the current row and the mapping from rows back to
 * catalogue nodes are checked across edits and node removals.
 */
#include "browse/DetailsListing.h"
#include "browse/PdfInfoRefresh.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

namespace {

class DetailsListingTest : public TempHome {
protected:
    DetailsListingTest()
    {
        books = addCategory(catalogue, Catalogue::TopLevel, "Books");
        manual = addRecord(catalogue, books, "Manual", "/pdf/manual.pdf");
        const int sub = addCategory(catalogue, books, "Sub");
        addRecord(catalogue, sub, "Nested", "/pdf/nested.pdf");
        guide = addRecord(catalogue, books, "Guide", "/pdf/guide.pdf");
        shelves = addCategory(catalogue, Catalogue::TopLevel, "Shelves");
        const int inner = addCategory(catalogue, shelves, "Inner");
        other = addRecord(catalogue, inner, "Other", "/pdf/other.pdf");
        // The last argument locks this category, and its record is expected never to be listed.
        locked = addCategory(catalogue, Catalogue::TopLevel, "Private", "$argon2id$x");
        addRecord(catalogue, locked, "Secret", "/pdf/secret.pdf");
        empty = addCategory(catalogue, Catalogue::TopLevel, "Empty");
    }

    QStringList names() const
    {
        QStringList n;
        // Listing rows are numbered from 1 up to rowCount.
        for (int r = 1; r <= listing.rowCount(); ++r)
            n << listing.row(r)[RecordColumn::DisplayName];
        return n;
    }

    Catalogue catalogue;
    DetailsListing listing;
    BusyFlag busy;
    int books, manual, guide, shelves, other, locked, empty;
};

TEST_F(DetailsListingTest, ListsTheDirectRecordsOfACategory)
{
    EXPECT_EQ(listing.list(catalogue, books, busy), DetailsListing::Outcome::Listed);
    EXPECT_FALSE(busy.isRaised());
    // Manual and Guide sit directly under Books; Nested sits under Sub, so it is left out.
    EXPECT_EQ(names(), QStringList({"Manual", "Guide"})) << "records in sub-categories are not listed";
    EXPECT_EQ(listing.rowNode(catalogue, 2), guide);
    EXPECT_EQ(listing.marks(), QStringList({"X", "X"}));
    // countsText takes the catalogue-wide record count, five here, and adds the number of rows
    // listed.
    EXPECT_EQ(listing.countsText(catalogue.recordCount()), "  PDF Total : 5   PDF Listed : 2");

    struct Case {
        const char* name;
        int node;
    };
    // Each of these lists one blank row with no node behind it and no marks.
    for (const Case& c : {Case{"only sub-categories", shelves}, Case{"locked", locked}, Case{"empty", empty}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listing.list(catalogue, c.node, busy), DetailsListing::Outcome::Listed);
        EXPECT_EQ(names(), QStringList{""});
        EXPECT_EQ(listing.rowNode(catalogue, 1), -1);
        EXPECT_TRUE(listing.marks().isEmpty());
        EXPECT_EQ(listing.countsText(5), "  PDF Total : 5   PDF Listed : 0");
    }
    // Listing the same category again usually gives Unchanged, as a later test shows, but an empty
    // category is listed afresh each time.
    EXPECT_EQ(listing.list(catalogue, empty, busy), DetailsListing::Outcome::Listed) << "an empty category lists again";
    // -1, which is no node at all, also yields the single blank row.
    EXPECT_EQ(listing.list(catalogue, -1, busy), DetailsListing::Outcome::Listed);
    EXPECT_EQ(names(), QStringList{""});
}

TEST_F(DetailsListingTest, ARecordsNewFieldsReachItsRowKeepingMarksAndCurrentRow)
{
    listing.list(catalogue, books, busy);
    listing.toggleMark(2);
    listing.setCurrentRow(2);
    catalogue.setCell(guide, RecordColumn::Title, "Fresh");
    EXPECT_EQ(listing.updateRow(catalogue, guide), 2);
    EXPECT_EQ(listing.row(2)[RecordColumn::Title], "Fresh");
    // X is an unchecked mark and Y a checked one; updateRow rewrites row 2's fields but keeps its
    // Y.
    EXPECT_EQ(listing.marks(), QStringList({"X", "Y"}));
    EXPECT_EQ(listing.currentRow(), 2);
    // updateRow returns the row it changed, or 0 when the node is not a listed record.
    EXPECT_EQ(listing.updateRow(catalogue, other), 0) << "not listed";
    EXPECT_EQ(listing.updateRow(catalogue, books), 0) << "the category is no row";
}

TEST_F(DetailsListingTest, SelectingAgainOrSelectingARecord)
{
    listing.list(catalogue, books, busy);
    listing.toggleMark(2);
    // Listing the same category again gives Unchanged and leaves the marks as they were.
    EXPECT_EQ(listing.list(catalogue, books, busy), DetailsListing::Outcome::Unchanged);
    EXPECT_EQ(listing.marks(), QStringList({"X", "Y"})) << "nothing redone";
    EXPECT_EQ(listing.list(catalogue, guide, busy), DetailsListing::Outcome::RowSelected);
    EXPECT_EQ(listing.currentRow(), 2);
    // A record outside the listed category is Ignored, and the grid keeps its rows.
    EXPECT_EQ(listing.list(catalogue, other, busy), DetailsListing::Outcome::Ignored);
    EXPECT_EQ(names(), QStringList({"Manual", "Guide"})) << "a record elsewhere leaves the grid";
    // While busy is raised, even a category that would otherwise be listed is ignored; raised
    // holds the flag up until the test ends.
    const auto raised = busy.raise();
    EXPECT_EQ(listing.list(catalogue, shelves, busy), DetailsListing::Outcome::Ignored);
    EXPECT_TRUE(busy.isRaised());
}

TEST_F(DetailsListingTest, MarksFollowTheirRules)
{
    listing.list(catalogue, books, busy);
    listing.toggleMark(1);
    EXPECT_EQ(listing.marks(), QStringList({"Y", "X"}));
    EXPECT_EQ(listing.checkedFiles(), QStringList{"/pdf/manual.pdf"});
    listing.toggleMark(1);
    EXPECT_EQ(listing.mark(1), "X");
    listing.toggleMark(2);
    listing.list(catalogue, shelves, busy);
    listing.list(catalogue, books, busy);
    // Listing another category and then this one again resets each mark to X.
    EXPECT_EQ(listing.marks(), QStringList({"X", "X"})) << "every mark is X after a listing";

    // A row whose display name is blank never becomes checked.
    catalogue.setCell(manual, RecordColumn::DisplayName, "  ");
    listing.list(catalogue, shelves, busy);
    listing.list(catalogue, books, busy);
    listing.toggleMark(1);
    EXPECT_EQ(listing.mark(1), "X");
    // On the single blank row of an empty category a toggle changes nothing, and no marks are
    // shown.
    listing.list(catalogue, empty, busy);
    listing.toggleMark(1);
    EXPECT_TRUE(listing.marks().isEmpty());
    EXPECT_FALSE(listing.showsMarks());
}

TEST_F(DetailsListingTest, RowsFollowTheirRecordsThroughChangesOfTheTree)
{
    ASSERT_EQ(listing.list(catalogue, books, busy), DetailsListing::Outcome::Listed);
    ASSERT_EQ(names(), QStringList({"Manual", "Guide"}));
    catalogue.removeNode(manual);  // every node after it moves up one place
    // rowNode follows each row's record rather than its old index: the deleted record's row gives
    // -1, and Guide's row finds Guide at its new place.
    EXPECT_EQ(listing.rowNode(catalogue, 1), -1) << "the deleted record's row reaches nothing";
    EXPECT_EQ(catalogue.row(listing.rowNode(catalogue, 2))[RecordColumn::DisplayName], "Guide");

    // Without markStale, listing Books again would give Unchanged; the stale mark forces a fresh
    // listing.
    listing.markStale();
    EXPECT_EQ(listing.list(catalogue, books, busy), DetailsListing::Outcome::Listed) << "a changed tree lists again";
    EXPECT_EQ(names(), QStringList{"Guide"});

    const int later = addRecord(catalogue, books, "Later", "/pdf/later.pdf");
    listing.markStale();
    // Selecting a record of a stale listing lists its category again and makes that record's row
    // current.
    EXPECT_EQ(listing.list(catalogue, later, busy), DetailsListing::Outcome::Listed)
        << "a record of a stale listing lists its category again";
    EXPECT_EQ(names(), QStringList({"Guide", "Later"}));
    EXPECT_EQ(listing.currentRow(), 2);
    EXPECT_EQ(listing.listedCategory(catalogue), books);
}

TEST_F(DetailsListingTest, RefreshReadsEveryRecordsFile)
{
    const QString pdf =
        PdfFactory::textPdf(file("real.pdf"), {"a", "b"}, {"Real Title", "Real Author", "", "", "", ""});
    catalogue.setCell(manual, RecordColumn::FilePath, pdf);
    // A file path of "0" is expected to be skipped by the refresh, so the title set next survives.
    catalogue.setCell(guide, RecordColumn::FilePath, "0");
    catalogue.setCell(guide, RecordColumn::Title, "kept");
    ScriptedUi ui;
    RefreshAllPdfInfo(catalogue, ui);
    EXPECT_EQ(catalogue.row(manual)[RecordColumn::Title], "Real Title");
    EXPECT_EQ(catalogue.row(manual)[RecordColumn::Author], "Real Author");
    EXPECT_EQ(catalogue.row(manual)[RecordColumn::Pages], "2");
    EXPECT_EQ(catalogue.row(manual)[RecordColumn::Security], "(None)");
    EXPECT_EQ(catalogue.row(guide)[RecordColumn::Title], "kept") << "a path of 0 is skipped";
    // other's path does not exist, so its row gets the default size.
    EXPECT_EQ(catalogue.row(other)[RecordColumn::FileSize], "0 Byte") << "a missing file gives the defaults";
    EXPECT_EQ(ui.statuses().first(), "Reading PDF Information... ");
    EXPECT_TRUE(ui.statuses().contains(QStringLiteral("Reading PDF Information (%1)...").arg(pdf)));
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Title).last(), "Quillery V2.0");
}

// A file a command rewrote is read again into every record of it, and into no other.
TEST_F(DetailsListingTest, ARewrittenFileReachesEveryRecordOfIt)
{
    const QString pdf = PdfFactory::textPdf(file("rewritten.pdf"), {"a", "b", "c"});
    for (const int node : {manual, guide})
        catalogue.setCell(node, RecordColumn::FilePath, pdf);
    catalogue.setCell(other, RecordColumn::Pages, "9");
    // Paths are matched after trimming the spaces around them; a path that no record holds changes
    // nothing.
    RefreshRecordsOfFiles(catalogue, {" " + pdf + " ", "/pdf/never-listed.pdf"});
    for (const int node : {manual, guide})
        EXPECT_EQ(catalogue.row(node)[RecordColumn::Pages], "3") << node;
    EXPECT_EQ(catalogue.row(other)[RecordColumn::Pages], "9") << "another file's record stays";
}

}  // namespace
