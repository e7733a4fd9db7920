/*
 * Tests the full-text search over the fixture's page-text connection: the refusals checked before
 * any query, how page hits group into result rows per file, stepping through a row's hit list, and
 * what a damaged or only marked page-text file leads to. Pages are added straight into the store,
 * and results are read as columns of fields chosen by number. The damage tests close the
 * connection, change the file on disk, then reopen either the dialog connection or a new workspace
 * whose OpenForWriting decides whether the page text is renewed.
 */
#include "fulltext/FullTextSearch.h"

#include "FullTextFixture.h"
#include "support/PdfFactory.h"

#include <QFile>

namespace {

class FullTextSearchTest : public FullTextFixture {
protected:
    // Picks field c from every row, in result order.
    static QStringList column(const FullTextSearchResult& result, int c)
    {
        QStringList values;
        for (const FullTextRow& row : result.rows)
            values << row.fields.at(c);
        return values;
    }
};

TEST_F(FullTextSearchTest, ChecksTheQueryThenTheIndexes)
{
    struct Case {
        QString text;
        QStringList marked;
        Msg refusal;
    };
    // A blank query, single or double quotes, and no marked index each give a refusal, shown as
    // one message whose number matches it.
    for (const Case& c : {Case{"   ", {"A"}, Msg::SpecifyOneItem}, Case{"it's", {"A"}, Msg::QuotesIllegal},
                          Case{"say \"x\"", {"A"}, Msg::QuotesIllegal}, Case{"word", {}, Msg::SpecifyIndexFirst}}) {
        ui.clear();
        const FullTextSearchResult result = SearchFullText(*query, c.marked, c.text, true, ui);
        EXPECT_EQ(result.shown, c.refusal) << c.text.toStdString();
        EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(c.refusal)});
    }
}

TEST_F(FullTextSearchTest, OneRowPerRunOfPagesOfAFile)
{
    const QString a =
        PdfFactory::textPdf(file("a.pdf"), {"x", "x", "x"}, PdfFactory::Info{"Title A", {}, {}, {}, {}, {}});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"x"});
    // In A the last file is b; in B the first is b: the two runs make one row, from A.
    addPage("A", a, 1, " needle ");
    addPage("A", a, 3, " needle ");
    addPage("A", b, 1, " needle ");
    addPage("B", b, 2, " needle ");
    // A file that no longer exists, and a blank file name that yields no row of its own.
    addPage("B", file("z-gone.pdf"), 4, " needle ");
    addPage("B", "   ", 1, " needle ");
    const FullTextSearchResult result = SearchFullText(*query, {"A", "B"}, " needle ", false, ui);
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(column(result, 2), QStringList({a, b, file("z-gone.pdf")}));
    // a has hits on pages 1 and 3, b on page 1 in A and page 2 in B, z-gone on page 4 alone:
    // counts 2, 2 and 1.
    EXPECT_EQ(column(result, 1), QStringList({"2", "2", "1"}));
    EXPECT_EQ(column(result, 8), QStringList({"A", "A", "B"}));
    EXPECT_EQ(column(result, 4), QStringList({"Title A", "", ""}));
    EXPECT_EQ(column(result, 7), QStringList({"3", "1", "0"})) << "a vanished file keeps its row";
    EXPECT_EQ(result.rows[0].hitList, "|1|3|");
    // b's hits from both indexes merge into one list, |1|2|.
    EXPECT_EQ(result.rows[1].hitList, "|1|2|");
    // Two spaces follow the colon, and a count of 0 reads file, not files.
    EXPECT_EQ(result.countLine, "needle:  3 files found");
    EXPECT_EQ(SearchFullText(*query, {"A"}, "nothing", true, ui).countLine, "nothing:  0 file found");
}

TEST(StepHitPageTest, StepsWrapAndStayAsTheListSays)
{
    const QString hits = "|2|5|9|";
    struct Case {
        int current;
        HitStep step;
        int page;
    };
    // A current page not in the list stays put for Next and Previous; First and Last go to 2 and
    // 9; Next from 9 wraps to 2, while Previous from 2 stays at 2.
    for (const Case& c : {Case{0, HitStep::Next, 0}, Case{0, HitStep::Previous, 0}, Case{0, HitStep::First, 2},
                          Case{7, HitStep::Last, 9}, Case{2, HitStep::Next, 5}, Case{9, HitStep::Next, 2},
                          Case{5, HitStep::Previous, 2}, Case{2, HitStep::Previous, 2}})
        EXPECT_EQ(StepHitPage(hits, c.current, c.step), c.page) << c.current << " step " << static_cast<int>(c.step);
    // A list with no pages gives 0 even for First.
    EXPECT_EQ(StepHitPage("|", 0, HitStep::First), 0);
}

// Damage inside the page text is said as such, not as the catalogue's restore advice, and
// the writer's next start sets the file aside for an empty one.
TEST_F(FullTextSearchTest, DamagedPageTextIsSaidAndRenewedAtTheNextStart)
{
    // 400 pages of repeated text make the file larger than 32 blocks of 4096 bytes, leaving blocks
    // to overwrite past the first eight.
    for (int page = 1; page <= 400; ++page)
        addPage("A", "/pdf/a.pdf", page, QStringLiteral("word %1 ").arg(page).repeated(40));
    // The query and connection are dropped first, so the file is closed before its bytes change.
    query.reset();
    connection.close();
    {
        QFile pageText(home.fulltextFile());
        ASSERT_TRUE(pageText.open(QIODevice::ReadWrite));
        ASSERT_GT(pageText.size(), 32 * 4096);
        // Every fourth 4096-byte block from the ninth on, short of the last block, is overwritten
        // with one repeated byte, leaving the file's start intact.
        for (qint64 at = 8 * 4096; at < pageText.size() - 4096; at += 4 * 4096) {
            pageText.seek(at);
            pageText.write(QByteArray(4096, '\x5a'));
        }
    }
    query = std::make_unique<SqlQuery>(connection, home);
    ASSERT_TRUE(OpenDialogConnection(*query, home, ui));
    ui.clear();
    const FullTextSearchResult result = SearchFullText(*query, {"A"}, "word", false, ui);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::PageTextDamaged)});
    query.reset();
    connection.close();

    ScriptedUi next;
    Workspace restarted(home, next);
    // A new workspace over the same home opens for writing, renews the page text and keeps the
    // damaged file beside it as .damaged.
    ASSERT_EQ(restarted.store.OpenForWriting(), StoreOutcome::Done);
    EXPECT_TRUE(restarted.store.pageTextRenewed());
    EXPECT_TRUE(QFile::exists(home.fulltextFile() + ".damaged"));
}

// A mark left by a check that met a passing fault costs nothing: the file is looked at
// again, found whole and kept with its pages.
TEST_F(FullTextSearchTest, AWholeFileUnderADamageMarkIsKept)
{
    addPage("A", "/pdf/a.pdf", 1, " kept ");
    query.reset();
    connection.close();
    // An empty mark file beside a page-text file that is whole.
    QFile(home.fulltextFile() + ".damaged-mark").open(QIODevice::WriteOnly);

    ScriptedUi next;
    Workspace restarted(home, next);
    // Opening for writing keeps the file, removes the mark, leaves no .damaged copy, and the page
    // is still found.
    ASSERT_EQ(restarted.store.OpenForWriting(), StoreOutcome::Done);
    EXPECT_FALSE(restarted.store.pageTextRenewed());
    EXPECT_FALSE(QFile::exists(home.fulltextFile() + ".damaged-mark"));
    EXPECT_FALSE(QFile::exists(home.fulltextFile() + ".damaged"));
    query = std::make_unique<SqlQuery>(connection, home);
    ASSERT_TRUE(OpenDialogConnection(*query, home, next));
    EXPECT_EQ(SearchFullText(*query, {"A"}, "kept", false, next).rows.size(), 1u);
}

}  // namespace
