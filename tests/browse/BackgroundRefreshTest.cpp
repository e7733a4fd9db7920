/*
 * Tests BackgroundRefresh, which reads the files of the catalogue's records after start and writes
 * what it read into them through applyReady. The first test edits the catalogue while a refresh
 * runs. It checks that read rows reach only records that still point at the file they were read
 * for. The second checks that finish applies everything and that cancel applies nothing more.
 */
#include "browse/BackgroundRefresh.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <thread>

namespace {

class BackgroundRefreshTest : public TempHome {
protected:
    QString pdf(const QString& name, const QString& title)
    {
        return PdfFactory::textPdf(file(name), {"text"}, PdfFactory::Info{title, {}, {}, {}, {}, {}});
    }
    void applyAll()
    {
        // Polls until applyReady returns false, which the tests take as the end of the refresh;
        // the 5 ms sleep spaces out the polls.
        while (refresh.applyReady(catalogue, ui))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QString title(int node) const { return catalogue.row(node)[RecordColumn::Title]; }

    Catalogue catalogue;
    ScriptedUi ui;
    BackgroundRefresh refresh;
};

TEST_F(BackgroundRefreshTest, ReadRowsReachTheRecordsThatStillHoldTheirFiles)
{
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    const int a = addRecord(catalogue, books, "A", pdf("a.pdf", "Title A"));
    // A second record of the same file, which is expected to get the title read for that file too.
    const int twin = addRecord(catalogue, books, "A again", file("a.pdf"));
    const int moved = addRecord(catalogue, books, "B", pdf("b.pdf", "Title B"));
    const int gone = addRecord(catalogue, books, "C", pdf("c.pdf", "Title C"));
    const int missing = addRecord(catalogue, books, "Missing", file("missing.pdf"));

    refresh.start(catalogue);
    EXPECT_TRUE(refresh.running());
    // Meanwhile the person gives B another file and deletes C.
    catalogue.setCell(moved, RecordColumn::FilePath, file("elsewhere.pdf"));
    catalogue.removeNode(gone);
    applyAll();

    EXPECT_FALSE(refresh.running());
    EXPECT_EQ(title(a), "Title A");
    EXPECT_EQ(title(twin), "Title A") << "two records of one file";
    EXPECT_EQ(title(moved), "") << "the row read for its old file does not reach it";
    // The row one place before missing is checked because removing gone moved every later node up
    // one place; the five nodes left are the category and four records.
    EXPECT_EQ(catalogue.row(missing - 1)[RecordColumn::FileSize], "0 Byte") << "the missing-file row";
    EXPECT_EQ(catalogue.size(), 5);
}

TEST_F(BackgroundRefreshTest, FinishWaitsForAllAndCancelAppliesNothingMore)
{
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    std::vector<int> records;
    for (int i = 0; i < 20; ++i)
        records.push_back(addRecord(catalogue, books, "R", pdf(QStringLiteral("r%1.pdf").arg(i), "T")));

    refresh.start(catalogue);
    refresh.finish(catalogue, ui);
    for (const int r : records)
        EXPECT_EQ(title(r), "T");

    catalogue.setCell(records[0], RecordColumn::Title, "Edited");
    // A start followed at once by cancel must leave the title edited just above.
    refresh.start(catalogue);
    refresh.cancel();
    EXPECT_FALSE(refresh.running());
    EXPECT_FALSE(refresh.applyReady(catalogue, ui));
    EXPECT_EQ(title(records[0]), "Edited") << "a cancelled refresh leaves the records as they are";
}

}  // namespace
