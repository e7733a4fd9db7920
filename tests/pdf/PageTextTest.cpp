#include "pdf/PageTextJoin.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"
#include "pdf/ReaderPool.h"
#include "pdf/ReaderTask.h"
#include "support/PdfFactory.h"
#include "support/QtPrinters.h"
#include "support/ScannedPdf.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <thread>

namespace {

class PageTextTest : public TempHome {
protected:
    static QString pageText(const QString& path, int page = 1)
    {
        return PdfLibrary::ExtractFilePageText(path, " ", page).text.simplified();
    }
};

TEST(PageTextJoin, MakesWordsBrokenAtALineEndWhole)
{
    const struct {
        const char* text;
        const char* joined;
    } cases[] = {
        {"manip-\nulation", "manipulation"},
        {"hel- \n   lo world", "hello world"},
        {"soft\u00ADhy\u00AD\r\nphen", "soft\u00ADhyphen"},
        {"a well-known word", "a well-known word"},  // a hyphen inside a line stays
        {"Anglo-\nSaxon", "Anglo-\nSaxon"},          // a capital after it: a real hyphen
        {"pages 12-\n13", "pages 12-\n13"},
        {"a line -\nand more", "a line -\nand more"},
        {"the end-\n", "the end-\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinLineEndHyphens(QString::fromUtf8(c.text)), QString::fromUtf8(c.joined)) << c.text;
}

// What a page says is read whole: words broken at line ends, text outside a tiny crop box,
// ligature characters as written.
TEST_F(PageTextTest, ReadsThePageAsItIsWritten)
{
    EXPECT_EQ(pageText(PdfFactory::textPdf(file("hyphen.pdf"), {"easy manip-\nulation of words"})),
              "easy manipulation of words");
    const QString words = PdfFactory::textPdf(file("words.pdf"), {"words under the crop box"});
    for (const QPointF from : {QPointF(535, 833), QPointF(595, 842)}) {
        SCOPED_TRACE(from.x());
        EXPECT_EQ(pageText(PdfFactory::turned(words, file("cropped.pdf"), 0, from)), "words under the crop box");
    }
    EXPECT_EQ(pageText(PdfFactory::textPdf(file("ligatures.pdf"), {"\uFB01nal o\uFB03ce"})), "\uFB01nal o\uFB03ce");
}

// OCR reads only pages without words, and says why when it cannot read one: the pages
// with a text layer are read all the same.
TEST_F(PageTextTest, OcrReadsThePagesWithoutTextAndSaysWhyWhenItCannot)
{
    const QString typed = PdfFactory::textPdf(file("typed.pdf"), {"typed words"});
    const QString scan = ScannedPdf(file("scan.pdf"), {"Harbour survey"}, 300);
    const auto read = [](const QString& path, const char* languages) {
        return ReaderTask::pageTextsOf(ReaderTask::answer(ReaderTask::text(path, {}, 0, languages)));
    };
    const ReaderTask::PageTexts typedRead = read(typed, "no_such_language");
    EXPECT_EQ(typedRead.ocrProblem, "") << "no page needed OCR";
    EXPECT_EQ(typedRead.pages.at(0).simplified(), "typed words");

    const ReaderTask::PageTexts missing = read(scan, "no_such_language");
    EXPECT_TRUE(missing.ocrProblem.contains("no_such_language")) << missing.ocrProblem.toStdString();
    EXPECT_EQ(missing.byOcr, std::vector<bool>{false});

    const ReaderTask::PageTexts found = read(scan, "eng");
    EXPECT_EQ(found.ocrProblem, "");
    EXPECT_EQ(found.pages.at(0).simplified(), "Harbour survey");
    EXPECT_EQ(found.byOcr, std::vector<bool>{true});
}

TEST_F(PageTextTest, PagesAreCountedWhereQpdfCannotWalkThePageTree)
{
    const QString overclaiming = PdfFactory::onePageClaiming(file("claims4.pdf"), 4);
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(overclaiming, " ", 1).status, PdfLibrary::PageText::Ok);
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(overclaiming, " ", 2).status, PdfLibrary::PageText::NoSuchPage);
    EXPECT_EQ(ReadPdfInfo(PdfFactory::pagesRootIsAPage(file("root.pdf")))[PdfField::PageCount], "1");
    EXPECT_EQ(ReadPdfInfo(PdfFactory::pageTreeLoop(file("loop.pdf")))[PdfField::PageCount], "0");

    // A reader counts such pages itself: it starts no reader of its own (there is none to
    // start here), so the count keeps to its own limits.
    qputenv("QUILLERY_WORKER", "/nonexistent");
    const auto unset = qScopeGuard([] { qunsetenv("QUILLERY_WORKER"); });
    PdfReadWorker reader(ReadLimits::standard(), QCoreApplication::applicationDirPath() + "/quillery-reader");
    reader.submit(ReaderTask::info(PdfFactory::pagesRootIsAPage(file("root2.pdf")), {}));
    const std::optional<PdfInfoRow> row = ReaderTask::rowOf(reader.collect([] { return true; }).answer);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ((*row)[PdfField::PageCount], "1");
}

// A reader dies with the thread that started it: the pool never hands it to another.
TEST_F(PageTextTest, APoolReaderOutlivesNoThread)
{
    const QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"pooled"});
    ReaderPool pool;
    const auto read = [&] {
        const PdfReadWorker::Outcome outcome = pool.run(ReaderTask::text(pdf, {}, 1), 20, [] { return true; });
        const ReaderTask::PageTexts texts = ReaderTask::pageTextsOf(outcome.answer);
        return !outcome.problem.isEmpty() ? outcome.problem
            : texts.pages.empty()         ? QString()
                                          : texts.pages.front().simplified();
    };
    QString first, second;
    std::thread([&] { first = read(); }).join();
    std::thread([&] { second = read(); }).join();
    EXPECT_EQ(first, "pooled");
    EXPECT_EQ(second, "pooled");
}

}  // namespace
