/*
 * Tests listing, deleting and optimizing indexes on both backends. define() saves a definition of
 * the given files and, unless told otherwise, builds it. indexes() lists the names in PDFIdx_M,
 * which lets each test check which indexes survive.
 */
#include "fulltext/IndexManagement.h"

#include "FullTextFixture.h"
#include "fulltext/IndexBuild.h"
#include "fulltext/IndexDefinition.h"
#include "support/PdfFactory.h"

#include <QDir>
#include <QFile>

namespace {

class IndexManagementTest : public ::testing::WithParamInterface<Backend>, public FullTextFixture {
protected:
    IndexManagementTest() : FullTextFixture(GetParam()) {}

    void define(const QString& name, const QStringList& files, bool built = true)
    {
        IndexDefinition definition;
        for (const QString& f : files)
            definition.addFile(f, ui);
        ASSERT_EQ(definition.save(*query, workspace.catalogue, name, ui), IndexDefinition::SaveOutcome::Saved);
        if (built) {
            // A no-op progress callback and an empty keepGoing let the build run to its end.
            ASSERT_EQ(BuildIndex(*query, {name, files, false}, ui, [](const IndexBuildState&) {}, {}),
                      IndexBuildOutcome::Built);
        }
    }
    QStringList indexes() { return rows("SELECT IndexNm FROM PDFIdx_M ORDER BY IndexNm"); }
};

INSTANTIATE_TEST_SUITE_P(Backends, IndexManagementTest, ::testing::Values(Backend::File, Backend::Server),
                         [](const auto& test) { return BackendName(test.param); });

TEST_P(IndexManagementTest, TheListTellsWhatEachIndexStandsForNow)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"beta"});
    // Neither index is built. After b is removed, ONE still reports the 2 files of its definition
    // but only 1 available, and TWO has no file left.
    define("ONE", {a, b}, false);
    define("TWO", {b}, false);
    QFile::remove(b);
    const std::optional<std::vector<IndexSummary>> listed = ListIndexes(*query, workspace.catalogue, ui);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ(listed->at(0).name, "ONE");
    EXPECT_EQ(listed->at(0).fileCount, "2");
    EXPECT_EQ(listed->at(0).status, "1 PDFs available");
    EXPECT_EQ(listed->at(1).status, "Unavailable") << "its rows stay until it is deleted or optimized";
}

TEST_P(IndexManagementTest, DeletingAsksThenRemovesEverythingOfTheIndex)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"alpha"});
    define("ONE", {a});
    define("TWO", {a});
    // A No leaves everything in place. A Yes removes ONE from all four tables, while TWO's rows
    // stay.
    ui.answer(Answer::No);
    EXPECT_EQ(DeleteIndex(*query, "ONE", ui), IndexChange::Declined);
    ui.answer(Answer::Yes);
    EXPECT_EQ(DeleteIndex(*query, "ONE", ui), IndexChange::Done);
    EXPECT_EQ(indexes(), QStringList{"TWO"});
    EXPECT_EQ(rows("SELECT DISTINCT IndexNm FROM PDFIdx_D"), QStringList{"TWO"});
    EXPECT_EQ(rows("SELECT DISTINCT IndexNm FROM PDFIdx_S"), QStringList{"TWO"});
    EXPECT_EQ(rows("SELECT DISTINCT IndexNm FROM PDFIdx_F"), QStringList{"TWO"});
}

TEST_P(IndexManagementTest, OptimizingDropsPagesOfGoneFilesAndIndexesLeftWithoutPages)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"beta"});
    define("BOTH", {a, b});
    define("ONLYB", {b});
    // NEVERBUILT has no pages, and ONLYB loses its only page when b goes, so optimizing drops both
    // indexes. BOTH keeps only a's page.
    define("NEVERBUILT", {a}, false);
    QFile::remove(b);
    // Clearing first leaves only the messages of the two optimize calls: message 57 once per call.
    ui.clear();
    ui.answer(Answer::No);
    EXPECT_EQ(OptimizeIndexes(*query, ui), IndexChange::Declined);
    EXPECT_EQ(indexes().size(), 3);
    ui.answer(Answer::Yes);
    EXPECT_EQ(OptimizeIndexes(*query, ui), IndexChange::Done);
    EXPECT_EQ(indexes(), QStringList{"BOTH"});
    EXPECT_EQ(rows("SELECT IndexNm, FileNm FROM PDFIdx_S"), QStringList{"BOTH|" + a});
    EXPECT_EQ(rows("SELECT DISTINCT IndexNm FROM PDFIdx_D"), QStringList{"BOTH"});
    EXPECT_EQ(ui.messages(), (std::vector<int>{57, 57})) << "no completion message";
}

// What this machine cannot see may be another member's: a team's index keeps it.
TEST_P(IndexManagementTest, OptimizingKeepsATeamsPagesOfAFolderNotHere)
{
    ASSERT_TRUE(QDir().mkpath(file("share/sub")));
    const QString a = PdfFactory::textPdf(file("share/sub/a.pdf"), {"alpha"});
    define("SHARED", {a});
    // With the folder moved away, the server keeps SHARED and its page. The file backend drops the
    // page and then the index left without pages.
    ASSERT_TRUE(QDir().rename(file("share/sub"), file("elsewhere")));
    ui.answer(Answer::Yes);
    EXPECT_EQ(OptimizeIndexes(*query, ui), IndexChange::Done);
    EXPECT_EQ(indexes(), GetParam() == Backend::Server ? QStringList{"SHARED"} : QStringList{});
    EXPECT_EQ(rows("SELECT count(*) FROM PDFIdx_S"), QStringList{GetParam() == Backend::Server ? "1" : "0"});
}

}  // namespace
