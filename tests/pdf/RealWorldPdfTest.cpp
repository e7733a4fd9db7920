/*
 * Checks PdfLibrary and ReadPdfInfo against PDFs shaped like ones met in use. The inputs are
 * rotated and cropped pages compared with the pdftotext program, files whose page tree is
 * encrypted, information strings in several encodings, and encryption dictionaries edited byte for
 * byte. PdfFactory derives each input from a plain text PDF, and a local patch helper changes
 * bytes in place without moving any offset.
 */
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QFile>
#include <QProcess>

namespace {

class RealWorldPdfTest : public TempHome {
protected:
    // Folds whitespace so text from two readers compares by words alone.
    static QString words(const QString& text) { return text.simplified(); }
};

// pdftotext is the reference reader; the page must read the same whatever its turn or crop.
TEST_F(RealWorldPdfTest, TurnedAndCroppedPagesKeepTheirText)
{
    const QString source = PdfFactory::textPdf(file("source.pdf"), {"alpha beta gamma near the top"});
    struct Case {
        int rotate;
        QPointF cropFrom;
    };
    // Four turns with no crop, then a crop from (20, 300) with and without a quarter turn; a
    // default QPointF is (0, 0).
    const Case cases[] = {{0, {}}, {90, {}}, {180, {}}, {270, {}}, {0, {20, 300}}, {90, {20, 300}}};
    for (const Case& c : cases) {
        // The output name carries the turn and the crop's y, for example t90-300.pdf, so each case
        // writes its own file.
        const QString pdf = PdfFactory::turned(
            source, file(QStringLiteral("t%1-%2.pdf").arg(c.rotate).arg(c.cropFrom.y())), c.rotate, c.cropFrom);
        const PdfLibrary::PageText text = PdfLibrary::ExtractFilePageText(pdf, " ", 1);
        ASSERT_EQ(text.status, PdfLibrary::PageText::Ok);
        EXPECT_EQ(words(text.text), "alpha beta gamma near the top") << c.rotate << " " << c.cropFrom.y();
        QProcess reference;
        // -q silences pdftotext's messages and - sends the text to standard output; the run is
        // given up to 20 seconds.
        reference.start(QStringLiteral("pdftotext"), {QStringLiteral("-q"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(reference.waitForFinished(20000));
        EXPECT_EQ(words(text.text), words(QString::fromUtf8(reference.readAllStandardOutput())))
            << c.rotate << " " << c.cropFrom.y();
    }
}

TEST_F(RealWorldPdfTest, ALockedFileIsValidAndSaysItNeedsAPassword)
{
    const QString source = PdfFactory::textPdf(file("source.pdf"), {"one", "two"});
    // The page tree itself is encrypted, so without the password no page count can be read.
    const QString locked = PdfFactory::encryptedPageTree(source, file("locked.pdf"), "user", "owner");
    const PdfInfoRow row = ReadPdfInfo(locked);
    EXPECT_TRUE(row.isValid()) << "an unknown page count never makes a file invalid";
    // Without the password the page count reads 0 and the row still counts as valid; with "user"
    // it reads 2.
    EXPECT_EQ(row[PdfField::PageCount], "0");
    EXPECT_EQ(row[PdfField::Encrypt], "Y");
    EXPECT_EQ(row[PdfField::EncryptionLevel], "256-bit AES (Acrobat X)");
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(locked, " ", 1).status, PdfLibrary::PageText::NeedsPassword);
    EXPECT_EQ(ReadPdfInfo(locked, "user")[PdfField::PageCount], "2");
    EXPECT_EQ(words(PdfLibrary::ExtractFilePageText(locked, "user", 2).text), "two");
}

TEST_F(RealWorldPdfTest, InformationStringsInEveryEncoding)
{
    const QString source = PdfFactory::textPdf(file("source.pdf"), {"x"});
    struct Case {
        QByteArray raw;
        QString title;
    };
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF\xE8\xA1\xA8 2.0"), QString::fromUtf8("\xE8\xA1\xA8 2.0")},  // UTF-8 with its mark
        {QByteArray("\xFE\xFF\x8C\x68\x00\x21", 6), QString::fromUtf8("\xE8\xB1\xA8!")},      // UTF-16BE
        {QByteArray("Caf\xE9 \x84", 6), QString::fromUtf8("Caf\xC3\xA9 \xE2\x80\x94")},       // PDFDocEncoding
        {QByteArray("Report \r\n\t \x01"), QString("Report")},  // what writers leave at the end
    };
    for (const Case& c : cases) {
        // Every case writes the same titled.pdf, replacing the previous case's file.
        const QString pdf = PdfFactory::withRawTitle(source, file("titled.pdf"), c.raw);
        EXPECT_EQ(ReadPdfInfo(pdf)[PdfField::Title], c.title);
    }
}

// Rewrites bytes of a file in place (same length, so every offset stays right).
void patch(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray data = f.readAll();
    ASSERT_TRUE(data.contains(from));
    // Replaces every occurrence, not just the first, then writes back from offset 0; the length is
    // unchanged, so no stale tail remains.
    data.replace(from, to);
    f.seek(0);
    f.write(data);
}

TEST_F(RealWorldPdfTest, SecurityComesFromTheFileItself)
{
    const QString source = PdfFactory::textPdf(file("source.pdf"), {"x"});
    const QString noLength = PdfFactory::rc4CryptFilter(source, file("v4.pdf"), "owner");
    // Misspelling the key keeps the file's length while leaving the crypt filter with no /Length
    // entry.
    patch(noLength, "/Length 128", "/Lxngth 128");
    EXPECT_EQ(ReadPdfInfo(noLength)[PdfField::EncryptionLevel], "128-bit RC4 (Acrobat 5.0)")
        << "a crypt filter without /Length is 128-bit";

    // A security handler nobody here knows: still encrypted, valid, and locked.
    const QString foreign =
        PdfFactory::encrypted(source, file("foreign.pdf"), PdfFactory::Strength::Rc4_128, "user", "owner");
    // /FooSecur has the same nine characters as /Standard, so the patch keeps every offset.
    patch(foreign, "/Standard", "/FooSecur");
    const PdfInfoRow row = ReadPdfInfo(foreign);
    EXPECT_EQ(row[PdfField::Encrypt], "Y");
    EXPECT_TRUE(row.isValid());
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(foreign, " ", 1).status, PdfLibrary::PageText::NeedsPassword);
}

}  // namespace
