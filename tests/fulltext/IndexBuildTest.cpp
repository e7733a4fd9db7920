/*
 * Tests BuildIndex, which reads the listed PDFs' page text and stores one row per page under the
 * index DOCS, on a file backend and on a server backend. The fixture writes DOCS's master row with
 * LastBuilt 'then' so each test can tell whether a build restamped it. build() copies every
 * progress state into last, so a test reads the final counts and left-out list after the call.
 * pages() renders stored rows as "file|page|text" in file and page order. The cases cover
 * incremental and full builds, files refused by the reader or the database, stops, rolled-back
 * failures, passwords, retries and OCR.
 */
#include "fulltext/IndexBuild.h"

#include "FullTextFixture.h"
#include "fulltext/IndexedFiles.h"
#include "fulltext/OcrLanguages.h"
#include "fulltext/PageTextRule.h"
#include "support/MisbehavingReaders.h"
#include "support/PdfFactory.h"
#include "support/ScannedPdf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <random>

namespace {

class IndexBuildTest : public FullTextFixture {
protected:
    explicit IndexBuildTest(Backend backend = Backend::File) : FullTextFixture(backend)
    {
        if (!query->connection().isOpen())
            return;  // no test server: skipped
        // lastBuilt() compares against this 'then': any other value means a build ran to its end
        // and stamped the index.
        SqlStatement master(connection, "INSERT INTO PDFIdx_M VALUES ('DOCS', 0, 0, 'then', 'then')");
        master.execute();
    }

    // Tests that pass no keepGoing expect the build to run to its end.
    IndexBuildOutcome build(const QStringList& files, bool full = false, std::function<bool()> keepGoing = {})
    {
        return BuildIndex(
            *query, {"DOCS", files, full}, ui, [this](const IndexBuildState& s) { last = s; }, std::move(keepGoing));
    }
    // rows() joins a row's columns with '|', which gives strings such as a + "|1| alpha ".
    QStringList pages() { return rows("SELECT FileNm, PageIdx, PageContent FROM PDFIdx_S ORDER BY FileNm, PageIdx"); }
    QString lastBuilt() { return rows("SELECT LastBuilt FROM PDFIdx_M").value(0); }

    IndexBuildState last;
};

// Builds write alike to the home's page text and to a server's.
class IndexBuildOnBothTest : public ::testing::WithParamInterface<Backend>, public IndexBuildTest {
protected:
    IndexBuildOnBothTest() : IndexBuildTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Backends, IndexBuildOnBothTest, ::testing::Values(Backend::File, Backend::Server),
                         [](const auto& test) { return BackendName(test.param); });

// StoredPageText turns quotes and white space into single blanks and frames the text with one
// blank on each side. A page with nothing left, such as " \n\t\f " or "''", becomes an empty
// string rather than " ".
TEST(PageTextRuleTest, QuotesAndWhiteSpaceBecomeSingleBlanksInsideAFrame)
{
    struct Case {
        const char* page;
        const char* stored;
    };
    for (const Case& c : {Case{"Bob's notes", " Bob s notes "}, Case{"end\nstart", " end start "},
                          Case{"  say \"hi\"\t\f there \r\n", " say hi there "}, Case{" \n\t\f ", ""}, Case{"''", ""}})
        EXPECT_EQ(StoredPageText(c.page), c.stored) << c.page;
    // The explicit length 3 keeps the NUL inside the string, and it also becomes a single blank.
    EXPECT_EQ(StoredPageText(QString::fromUtf8("a\0b", 3)), " a b ");
}

TEST_F(IndexBuildTest, StoresEveryPageWithTextAndStampsTheIndex)
{
    // Page 2 of a is empty, so a gets rows for pages 1 and 3 only. The counters count every listed
    // entry: three files and 3 + 1 + 3 = 7 pages, although a is stored once.
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"Bob's notes", "", "end"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"second page"});
    ASSERT_EQ(build({a, b, a}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList({a + "|1| Bob s notes ", a + "|3| end ", b + "|1| second page "}))
        << "a blank page has no row, and a file listed twice is stored once";
    EXPECT_EQ(ui.messages(), std::vector<int>{50});
    EXPECT_NE(lastBuilt(), "then");
    EXPECT_EQ(last.processedFiles, 3);
    EXPECT_EQ(last.totalPages, 7);
    EXPECT_EQ(last.percent(), 100);
    // The window title names the first file while it is read and ends on the program's own title.
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Title).value(0), IndexBuildTitle(a));
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Title).last(), "Quillery V2.0");
    // "b s" finds the row because the apostrophe was stored as a blank.
    EXPECT_EQ(rows("SELECT count(*) FROM PDFIdx_S_Text WHERE PDFIdx_S_Text MATCH '\"bob\" AND \"b s\"'"),
              QStringList{"1"})
        << "the keyword index follows the pages";
}

TEST_P(IndexBuildOnBothTest, AnIncrementalBuildEndsWhereAFullOneDoes)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"beta"});
    const QString c = PdfFactory::textPdf(file("c.pdf"), {"gamma"});
    ASSERT_EQ(build({a, b}), IndexBuildOutcome::Built);
    ASSERT_EQ(build({a, b}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList({a + "|1| alpha ", b + "|1| beta "})) << "building twice keeps one row a page";

    // a is rewritten with two pages and b is removed. The incremental build replaces a's rows,
    // drops b's and adds c's, and a full build of the same list must leave exactly those rows.
    PdfFactory::textPdf(a, {"alpha changed", "and grown"});
    QFile::remove(b);
    ASSERT_EQ(build({a, c}), IndexBuildOutcome::Built);
    const QStringList incremental = pages();
    EXPECT_EQ(incremental, QStringList({a + "|1| alpha changed ", a + "|2| and grown ", c + "|1| gamma "}));
    ASSERT_EQ(build({a, c}, true), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), incremental);
    EXPECT_EQ(rows("SELECT FileNm FROM PDFIdx_F ORDER BY FileNm"), QStringList({a, c}));
}

TEST_P(IndexBuildOnBothTest, AFileOfTheSameSizeAndTimeIsNotReadAgainUnlessTheBuildIsFull)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"older"});
    ASSERT_EQ(build({a}), IndexBuildOutcome::Built);
    // New content that happens to keep the size and time the index noted.
    PdfFactory::textPdf(a, {"newer"});
    const QFileInfo now(a);
    // Writing the new file's size and time into PDFIdx_F makes the changed file look unchanged, so
    // only the full build rereads it.
    SqlStatement stamp(connection, "UPDATE PDFIdx_F SET FileSize = ?, Modified = ?");
    stamp.bindAll({now.size(), now.lastModified().toMSecsSinceEpoch()});
    stamp.execute();

    ASSERT_EQ(build({a}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList{a + "|1| older "});
    ASSERT_EQ(build({a}, true), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList{a + "|1| newer "});
}

// A team's page text keeps what this machine cannot see: another member may have the
// folder. A home's own index drops it.
TEST_P(IndexBuildOnBothTest, PagesOfAFolderNotHereAreKeptOnlyInATeamsIndex)
{
    ASSERT_TRUE(QDir().mkpath(file("share/sub")));
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("share/sub/b.pdf"), {"beta"});
    ASSERT_EQ(build({a, b}), IndexBuildOutcome::Built);
    // Moving share/sub away makes b's folder absent from this machine.
    ASSERT_TRUE(QDir().rename(file("share/sub"), file("elsewhere")));
    ASSERT_EQ(build({a}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(),
              GetParam() == Backend::Server ? QStringList({a + "|1| alpha ", b + "|1| beta "})
                                            : QStringList{a + "|1| alpha "});

    // Once the folder is here again, a file gone from it is gone for everyone.
    ASSERT_TRUE(QDir().rename(file("elsewhere"), file("share/sub")));
    // The folder exists again but b is gone from it, so both backends drop b's rows.
    ASSERT_TRUE(QFile::remove(b));
    PdfFactory::textPdf(file("share/sub/c.pdf"), {"gamma"});
    ASSERT_EQ(build({a}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList{a + "|1| alpha "});
}

// A file the database cannot keep (on a server, a path longer than its indexes take)
// costs only itself.
TEST_P(IndexBuildOnBothTest, AFileTheDatabaseRefusesCostsOnlyItself)
{
    // The fixed seed gives the same path on every run. Twelve levels of '/' plus 240 letters add
    // 12 × 241 = 2892 characters to the folder.
    std::mt19937 random(11);
    QString folder = file("deep");
    for (int level = 0; level < 12; ++level) {
        folder += QLatin1Char('/');
        for (int i = 0; i < 240; ++i)
            folder += QLatin1Char(static_cast<char>('a' + random() % 26));  // not to be compressed away
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString deep = PdfFactory::textPdf(folder + "/deep.pdf", {"deep words"});
    const QString plain = PdfFactory::textPdf(file("plain.pdf"), {"plain words"});
    ASSERT_EQ(build({deep, plain}), IndexBuildOutcome::Built);
    // The file backend stores the long path. The server leaves only that file out, names it in
    // leftOut with the server's refusal, and still stores plain.pdf.
    if (GetParam() == Backend::File) {
        EXPECT_EQ(pages(), QStringList({deep + "|1| deep words ", plain + "|1| plain words "}));
        return;
    }
    EXPECT_EQ(pages(), QStringList{plain + "|1| plain words "});
    ASSERT_EQ(last.leftOut.size(), 1);
    EXPECT_TRUE(last.leftOut.at(0).startsWith(deep + ": the catalogue server refused")) << last.leftOut.at(0).toStdString();
}

// On a server another member may delete the index while a build runs.
TEST_P(IndexBuildOnBothTest, ABuildWhoseIndexIsDeletedMeanwhileLeavesNothingOfIt)
{
    if (GetParam() == Backend::File)
        GTEST_SKIP() << "a home's index has one writer";
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"beta"});
    bool deleted = false;
    // The progress callback empties all three tables from outside once any page row exists. The
    // build must then fail with a reason naming DOCS and leave no page or file rows behind.
    const auto deleteOnceAPageIsIn = [&](const IndexBuildState&) {
        if (!deleted && server->count("SELECT count(*) FROM PDFIdx_S") > 0) {
            for (const char* table : {"PDFIdx_S", "PDFIdx_F", "PDFIdx_M"})
                server->run(QStringLiteral("DELETE FROM %1").arg(table));
            deleted = true;
        }
    };
    EXPECT_EQ(BuildIndex(*query, {"DOCS", {a, b}, false}, ui, deleteOnceAPageIsIn, {}), IndexBuildOutcome::Failed);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(ui.texts(ScriptedUi::Event::Reason).join(' ').contains("DOCS was deleted by another program"))
        << ui.texts(ScriptedUi::Event::Reason).join(' ').toStdString();
    EXPECT_EQ(server->count("SELECT count(*) FROM PDFIdx_S") + server->count("SELECT count(*) FROM PDFIdx_F"), 0);
}

TEST_F(IndexBuildTest, AStopKeepsTheFilesDoneWholeAndTheOldStamp)
{
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << PdfFactory::textPdf(file(QStringLiteral("f%1.pdf").arg(i)), {"one", "two"});
    int asked = 0;
    bool stopped = false;
    // stopped stays true once any page row exists, so every later question answers false. The stop
    // must keep LastBuilt at 'then', and every stored file must have both of its pages.
    const IndexBuildOutcome outcome = build(files, false, [&] {
        // Stop as soon as the first file is stored.
        stopped = stopped || rows("SELECT count(*) FROM PDFIdx_S").value(0).toInt() > 0;
        ++asked;
        return !stopped;
    });
    EXPECT_EQ(outcome, IndexBuildOutcome::Stopped);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(ui.messages(), std::vector<int>{51});
    EXPECT_EQ(lastBuilt(), "then");
    const QStringList stored = rows("SELECT FileNm, count(*) FROM PDFIdx_S GROUP BY FileNm");
    EXPECT_FALSE(stored.isEmpty());
    for (const QString& row : stored)
        EXPECT_TRUE(row.endsWith("|2")) << row.toStdString() << ": a file is stored whole or not at all";
}

// Page text is read in reader processes: a file that spins or crashes its reader costs its
// own limits, and a Cancel puts a reader at work down at once.
TEST_F(IndexBuildTest, AFileThatStallsItsReaderCostsOnlyItself)
{
    const QString good = PdfFactory::textPdf(file("good.pdf"), {"good words"});
    // The three copies hold good.pdf's text, so only their names tell them apart. stalled is built
    // once before the misbehaving readers are set up, so it has rows from that build.
    const QString stalled = file("stall-pages.pdf"), crashing = file("crash.pdf"), greedy = file("greedy.pdf");
    ASSERT_TRUE(QFile::copy(good, stalled) && QFile::copy(good, crashing) && QFile::copy(good, greedy));
    ASSERT_EQ(build({stalled}), IndexBuildOutcome::Built);
    const QStringList indexedBefore = pages();

    MisbehavingReaders readers(1);
    // Its page tree holds a page; poppler takes its count of none.
    const QString pageless = PdfFactory::onePageClaiming(file("pageless.pdf"), 0);
    // Each misbehaving file is left out with its own reason, while good.pdf is stored and stalled
    // keeps its earlier rows.
    EXPECT_EQ(build({stalled, good, crashing, pageless, greedy}, true), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList{good + "|1| good words "} + indexedBefore) << "what was indexed before stays";
    // The information is read first: the crash is met there.
    const QStringList leftOut = {crashing + ": the PDF reader stopped while reading it",
                                 greedy + ": reading it needed more than 2048 MB of memory",
                                 stalled + ": reading it took more than 1.2 seconds of processor time",
                                 pageless + ": none of its pages could be read"};
    EXPECT_EQ(last.leftOut, leftOut);
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Reason).value(1), leftOut.at(1) + ", so its pages are left out");
    // Pages of left-out files still count as processed, so the progress ends at its total.
    EXPECT_EQ(last.processedPages, last.totalPages);
    // A left-out file's row keeps its outcome and reason but has FileSize NULL.
    EXPECT_EQ(rows("SELECT FileNm, Outcome, Reason FROM PDFIdx_F WHERE FileSize IS NULL ORDER BY FileNm"),
              QStringList({crashing + "|failed|the PDF reader stopped while reading it",
                           greedy + "|failed|reading it needed more than 2048 MB of memory",
                           pageless + "|failed|none of its pages could be read",
                           stalled + "|failed|reading it took more than 1.2 seconds of processor time"}))
        << "left out, with why, and without a stamp: read again next time";

    // Without a Cancel this reader would spin for an hour.
    readers.limit(3600);
    // keepGoing is asked again and again while the reader works. Returning false on the fortieth
    // call must end the build as Stopped, and by then last.current already names the file.
    int asked = 0;
    QString namedWhileRead;
    EXPECT_EQ(build({stalled}, true,
                    [&] {
                        namedWhileRead = last.current[PdfField::RecordTitle];
                        return ++asked < 40;
                    }),
              IndexBuildOutcome::Stopped);
    EXPECT_EQ(namedWhileRead, "stall-pages.pdf") << "the file being read is named before its pages are in";
}

TEST_F(IndexBuildTest, AFailingStatementRollsBackItsFileAndEndsTheBuild)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"kept"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"refused", "pages"});
    // The trigger aborts the insert of any page 2, which here is b's second page. b's first page
    // is rolled back with it, a stays stored, the build fails and LastBuilt stays 'then'.
    SqlStatement refuse(connection,
                        "CREATE TRIGGER fulltext.refuse BEFORE INSERT ON PDFIdx_S WHEN new.PageIdx = 2"
                        " BEGIN SELECT RAISE(ABORT, 'no room'); END");
    refuse.execute();
    EXPECT_EQ(build({a, b}), IndexBuildOutcome::Failed);
    EXPECT_EQ(ui.messages(), std::vector<int>{0});
    EXPECT_EQ(pages(), QStringList{a + "|1| kept "});
    EXPECT_EQ(rows("SELECT FileNm FROM PDFIdx_F"), QStringList{a});
    EXPECT_EQ(lastBuilt(), "then");
}

TEST_F(IndexBuildTest, AUserPasswordIsAskedUntilItIsGiven)
{
    const QString plain = PdfFactory::textPdf(file("plain.pdf"), {"secret text"});
    const QString locked =
        PdfFactory::encrypted(plain, file("locked.pdf"), PdfFactory::Strength::Aes128, "user", "owner");
    // nullopt answers the password question with none. The build still counts as Built, stores no
    // pages, sets last.encrypted and leaves the file unstamped.
    ui.password(std::nullopt);
    ASSERT_EQ(build({locked}), IndexBuildOutcome::Built);
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_TRUE(last.encrypted);
    EXPECT_EQ(rows("SELECT Outcome, Reason FROM PDFIdx_F WHERE FileSize IS NULL"),
              QStringList{"password|no password was given"})
        << "not stamped: the next build asks again";

    ui.password(QStringLiteral("wrong"));
    ASSERT_EQ(build({locked}), IndexBuildOutcome::Built);
    EXPECT_EQ(rows("SELECT Outcome, Reason FROM PDFIdx_F WHERE FileSize IS NULL"),
              QStringList{"password|the password given does not open it"})
        << "a wrong password is asked again too";

    ui.password(QStringLiteral("user"));
    ASSERT_EQ(build({locked}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList{locked + "|1| secret text "});
    // Once opened, the file is stamped, with its page count and an empty reason.
    EXPECT_EQ(rows("SELECT Outcome, Pages, Reason FROM PDFIdx_F WHERE FileSize IS NOT NULL"),
              QStringList{"indexed|1|"});
}

// A retry reads the files the last build left out, and no other, changed or not.
TEST_P(IndexBuildOnBothTest, RetryingReadsOnlyTheFilesLeftOut)
{
    // kept has a text page and an empty one, and blank has only an empty page, which counts as "no
    // text". crash.pdf is a copy of kept. The readers misbehave only inside the inner scope, so
    // only the first build meets them.
    const QString kept = PdfFactory::textPdf(file("kept.pdf"), {"kept words", ""});
    const QString blank = PdfFactory::textPdf(file("blank.pdf"), {""});
    const QString crashing = file("crash.pdf");
    ASSERT_TRUE(QFile::copy(kept, crashing));
    const QString locked = PdfFactory::encrypted(PdfFactory::textPdf(file("plain.pdf"), {"locked words"}),
                                                 file("locked.pdf"), PdfFactory::Strength::Aes128, "user", "owner");
    {
        MisbehavingReaders readers(20);
        ui.password(std::nullopt);
        ASSERT_EQ(build({kept, blank, crashing, locked}), IndexBuildOutcome::Built);
    }
    QStringList described;
    for (const IndexedFile& f : IndexedFilesOf(connection, "DOCS"))
        described << QFileInfo(f.path).fileName() + ": " + f.description();
    EXPECT_EQ(described,
              QStringList({"crash.pdf: failed: the PDF reader stopped while reading it",
                           "locked.pdf: skipped for its password: no password was given", "blank.pdf: no text, 1 page",
                           "kept.pdf: indexed, 2 pages"}));
    EXPECT_EQ(OutcomeCounts(IndexedFilesOf(connection, "DOCS")).line(),
              "Indexed: 1 (2 pages), no text: 1, password: 1, failed: 1");

    // Changed since: a retry still leaves it as the last build read it.
    PdfFactory::textPdf(kept, {"changed words"});
    // LastBuilt is set back to 'then' so the last check can show that a retry does not stamp the
    // index.
    SqlStatement earlier(connection, "UPDATE PDFIdx_M SET LastBuilt = 'then'");
    earlier.execute();
    ui.password(QStringLiteral("user"));
    // The fourth field asks for a retry, which reads only crash.pdf and locked.pdf (totalFiles 2).
    // kept keeps its old text although it changed. That gives 2 + 2 + 1 = 5 indexed pages.
    ASSERT_EQ(BuildIndex(*query, {"DOCS", {kept, blank, crashing, locked}, false, true}, ui,
                         [this](const IndexBuildState& s) { last = s; }, {}),
              IndexBuildOutcome::Built);
    EXPECT_EQ(last.totalFiles, 2);
    EXPECT_EQ(pages(),
              QStringList({crashing + "|1| kept words ", kept + "|1| kept words ", locked + "|1| locked words "}));
    EXPECT_EQ(OutcomeCounts(IndexedFilesOf(connection, "DOCS")).line(),
              "Indexed: 3 (5 pages), no text: 1, password: 0, failed: 0");
    EXPECT_EQ(lastBuilt(), "then") << "a retry is no build of the whole index";
}

// Pages that are pictures of text are read by OCR when the index asks for it, once.
TEST_F(IndexBuildTest, ScannedPagesAreReadByOcrOnceWhenTheIndexAsksForIt)
{
    // The scan's page is an image of the sentence, so without OCR it yields no row.
    const QString scan = ScannedPdf(file("scan.pdf"), {"Quarterly report of the harbour authority"}, 300, 0.7);
    const QString mixed = PdfFactory::textPdf(file("mixed.pdf"), {"typed page"});
    ASSERT_EQ(build({scan, mixed}), IndexBuildOutcome::Built);
    EXPECT_EQ(pages(), QStringList{mixed + "|1| typed page "}) << "without OCR a scan has no text";

    // Language data that is gone by the time of the build: nothing is read, nothing lost.
    StoreOcrLanguages(connection, "DOCS", "klingon");
    EXPECT_EQ(build({scan, mixed}), IndexBuildOutcome::Failed);
    EXPECT_TRUE(ui.texts(ScriptedUi::Event::Reason).last().contains("klingon"));
    EXPECT_EQ(pages(), QStringList{mixed + "|1| typed page "});

    // Turning OCR on has the files with pages without text read again, and no other.
    StoreOcrLanguages(connection, "DOCS", "eng");
    EXPECT_EQ(rows("SELECT FileNm FROM PDFIdx_F WHERE FileSize IS NULL"), QStringList{scan});
    ASSERT_EQ(build({scan, mixed}), IndexBuildOutcome::Built);
    const QStringList stored = pages();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored.at(1).startsWith(scan + "|1|"));
    for (const char* word : {"Quarterly", "report", "harbour", "authority"})
        EXPECT_TRUE(stored.at(1).contains(word)) << stored.at(1).toStdString() << " lacks " << word;
    EXPECT_EQ(last.ocrPages, 1) << "a page with a text layer is not read by OCR";
    // OcrPageList frames the OCR'd page numbers with bars, here "|1|".
    EXPECT_EQ(rows("SELECT Outcome, Pages, OcrPages, OcrPageList FROM PDFIdx_F WHERE FileNm = '" + scan + "'"),
              QStringList{"indexed|1|1||1|"});

    // A third build finds both files unchanged and reads none of them by OCR.
    ASSERT_EQ(build({scan, mixed}), IndexBuildOutcome::Built);
    EXPECT_EQ(last.ocrPages, 0) << "an unchanged file is not read again";
    EXPECT_EQ(pages(), stored);
}

}  // namespace
