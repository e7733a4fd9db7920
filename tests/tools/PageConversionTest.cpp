/*
 * Tests page conversion of a ten-page text PDF into one text or image file per page, written to an
 * out folder under the temporary home. Each test builds a Request through the fixture's request(),
 * which takes the header from load() on the report and points at the out folder. It then calls
 * convert() and checks both the returned Result and the files that written() lists by name. The
 * cases cover file naming and page ranges, refusals that write nothing, every image format,
 * stalled reader processes, an unwritable target and encrypted input.
 */
#include "tools/PageConversion.h"
#include "support/MisbehavingReaders.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace PageConversion;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PageConversionTest : public TempHome {
protected:
    PageConversionTest()
    {
        QStringList texts;
        // Each page's text carries its own number, so a written file shows which page it came
        // from.
        for (int page = 1; page <= 10; ++page)
            texts << QStringLiteral("text of page %1").arg(page);
        report = PdfFactory::textPdf(file("Report.pdf"), texts);
        out = file("out");
        QDir().mkpath(out);
    }

    Request request(Kind kind = Kind::Text)
    {
        Request r;
        r.path = report;
        r.folder = out;
        // The header is whatever load() derives from the file; the first test shows it is the base
        // name, Report.
        r.header = load(report, ui).header;
        r.kind = kind;
        return r;
    }

    QStringList written() const { return QDir(out).entryList(QDir::Files, QDir::Name); }

    ScriptedUi ui;
    QString report, out;
};

TEST_F(PageConversionTest, TextPagesGoToTheirOwnFiles)
{
    Request r = request();
    EXPECT_EQ(r.header, "Report");
    // A range of just page 2 gives header, page number and "output": Report2output.txt.
    r.from = r.to = 2;
    ASSERT_EQ(convert(r, ui).written(), 1);
    EXPECT_EQ(written(), QStringList({"Report2output.txt"}));
    EXPECT_EQ(QString::fromUtf8(bytesOf(out + "/Report2output.txt")).simplified(), "text of page 2");

    // A longer older file is replaced whole; a backwards range is one page.
    QFile old(out + "/Report5output.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 5000 bytes is far longer than one page's text, so any leftover tail would show up in the
    // simplified comparison below.
    old.write(QByteArray(5000, 'x'));
    old.close();
    r.from = 5;
    // The one page converted is the "from" value, 5, not the "to" value.
    r.to = 3;
    const Result result = convert(r, ui);
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_EQ(result.pages[0].page, 5);
    EXPECT_EQ(QString::fromUtf8(bytesOf(out + "/Report5output.txt")).simplified(), "text of page 5");

    // The folder ends in a separator, which pageFileName must join to the file name without
    // doubling.
    r.folder = out + "/";
    EXPECT_EQ(pageFileName(r, 7), out + "/Report7output.txt") << "no doubled separator";
    // Against a limit of "10", editValue keeps 4 and 10 and turns 11 and 0, which lie outside 1 to
    // 10, into 1.
    for (const auto& [value, expected] : {std::pair{11, 1}, {0, 1}, {10, 10}, {4, 4}})
        EXPECT_EQ(editValue(value, "10"), expected) << value;
    // A limit that is not a number also gives 1.
    EXPECT_EQ(editValue(3, "unknown"), 1);
}

TEST_F(PageConversionTest, RefusalsWriteNothing)
{
    Request r = request();
    // A folder of a single space counts as none given; the message is both returned and shown once
    // through the ui.
    r.folder = " ";
    EXPECT_EQ(convert(r, ui).shown, Msg::SpecifySaveDirectory);
    EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::SpecifySaveDirectory)});
    r.folder = out;
    // Headers that reach out of or into another folder are refused; the final check looks for
    // anything starting with x beside the files folder, where ../x would have landed.
    for (const QString& header : {QStringLiteral("../x"), QStringLiteral("a/b")}) {
        r.header = header;
        EXPECT_FALSE(convert(r, ui).invalid.isEmpty()) << header.toStdString();
    }
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(QDir(file("")).entryList({"x*"}).isEmpty());
}

TEST_F(PageConversionTest, EveryImageKindWritesItsFormat)
{
    struct Case {
        Kind kind;
        const char* name;
        QByteArray head;  // leading bytes; empty: decoded as an image instead
    };
    // Cases with leading bytes are checked by those bytes; the others are decoded and checked by
    // size.
    const Case cases[] = {
        {Kind::Bmp, "Report1output.BMP", {}},
        {Kind::Jpeg, "Report1output.JPG", {}},
        {Kind::Png, "Report1output.PNG", {}},
        {Kind::Gif, "Report1output.GIF", "GIF8"},
        {Kind::Eps, "Report1output.EPS", "%!PS"},
        {Kind::Wmf, "Report1output.WMF", "\xD7\xCD\xC6\x9A"},
        {Kind::Emf, "Report1output.EMF", "\x01\x00\x00\x00"},
    };
    for (const Case& c : cases) {
        // The ui's record is cleared for each case, so the progress texts compared are this run's
        // alone.
        ui.clear();
        const Result result = convert(request(c.kind), ui);
        ASSERT_EQ(result.written(), 1) << c.name;
        EXPECT_TRUE(result.pages[0].ok) << c.name;
        // The bar ends full and is then reset to 0/0.
        EXPECT_EQ(ui.texts(ScriptedUi::Event::ProgressBar), QStringList({"100/100", "0/0"}))
            << "the status bar's progress goes when the run ends";
        const QString path = out + "/" + c.name;
        if (c.head.isEmpty()) {
            const QImage image(path);
            // A4 at 100 dpi is 826.4 x 1169.4 pixels: a part-covered pixel still shows.
            EXPECT_EQ(image.size(), QSize(827, 1170)) << c.name;
            if (c.kind != Kind::Gif) {
                // 3937 dots per metre is 100 dpi: 100 / 0.0254 = 3937.0.
                EXPECT_EQ(image.dotsPerMeterX(), 3937) << c.name << " says it was drawn at 100 dpi";
            }
        } else {
            EXPECT_TRUE(bytesOf(path).startsWith(c.head)) << c.name;
        }
    }
}

// Pages are read in reader processes: a page that stalls its reader costs that page, and
// a file that stalls it twice is given up.
TEST_F(PageConversionTest, AStalledReaderCostsItsPagesUntilTheFileIsGivenUp)
{
    const MisbehavingReaders readers(1);
    ASSERT_TRUE(QFile::copy(report, file("stall-pages.pdf")));
    Request r = request(Kind::Png);
    // The conversion runs on a copy of the report, pages 1 to 10, as PNG.
    r.path = file("stall-pages.pdf");
    r.to = 10;
    const Result result = convert(r, ui);
    EXPECT_FALSE(result.cancelled);
    // Two entries come back although ten pages were asked for, and each failed page still gets a
    // file, with -Error before its suffix.
    ASSERT_EQ(result.pages.size(), 2u);
    for (const PageFile& page : result.pages) {
        EXPECT_FALSE(page.ok);
        EXPECT_EQ(page.reason, "reading it took more than 1.2 seconds of processor time");
    }
    EXPECT_EQ(written(), QStringList({"Report1output-Error.PNG", "Report2output-Error.PNG"}));
}

TEST_F(PageConversionTest, APageThatCannotBeWrittenOrReadSaysSo)
{
    QDir().mkpath(out + "/Report1output.JPG");  // a folder where the image would go
    const Result blocked = convert(request(Kind::Jpeg), ui);
    ASSERT_EQ(blocked.pages.size(), 1u);
    EXPECT_FALSE(blocked.pages[0].ok);
    // The failed page goes under an -Error name instead, and that file reads back as a 19 by 19
    // BMP despite its JPG suffix.
    EXPECT_EQ(blocked.pages[0].file, out + "/Report1output-Error.JPG");
    const QImage picture(blocked.pages[0].file, "BMP");
    EXPECT_EQ(picture.size(), QSize(19, 19));

    // Locked.pdf is AES-256 with user password pw and owner password o.
    const QString locked = PdfFactory::encrypted(report, file("Locked.pdf"), PdfFactory::Strength::Aes256, "pw", "o");
    for (const auto& [password, text] :
         {std::pair<std::optional<QString>, QString>{QStringLiteral("pw"), "text of page 1"},
          {std::nullopt, "Sorry, this page's content can not be extracted! Maybe the file is encrypted."}}) {
        // With pw queued, the page's text comes out; with no password answer, a file is still
        // written but holds the apology text.
        if (password)
            ui.password(*password);
        else
            ui.password(std::optional<PasswordFields>());
        const Loaded loaded = load(locked, ui);
        EXPECT_TRUE(loaded.asksPassword);
        Request r = request();
        r.path = locked;
        r.header = loaded.header;
        r.password = loaded.password;
        // Both passes write the same Locked1output.txt, so each comparison reads that pass's own
        // output.
        ASSERT_EQ(convert(r, ui).written(), 1);
        EXPECT_EQ(QString::fromUtf8(bytesOf(out + "/Locked1output.txt")).simplified(), text);
    }
}

}  // namespace
