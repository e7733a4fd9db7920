#include "pdf/PageTextJoin.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"
#include "support/PdfFactory.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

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

TEST_F(PageTextTest, PagesAreCountedWhereQpdfCannotWalkThePageTree)
{
    EXPECT_EQ(ReadPdfInfo(PdfFactory::pagesRootIsAPage(file("root.pdf")))[PdfField::PageCount], "1");
    EXPECT_EQ(ReadPdfInfo(PdfFactory::pageTreeLoop(file("loop.pdf")))[PdfField::PageCount], "0");
}

}  // namespace
