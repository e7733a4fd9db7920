/*
 * Exercises PdfLibrary end to end against generated PDFs in a temporary home. It covers encrypting
 * at each strength and removing it again, merging documents, recompressing content, editing the
 * information entries, reading page sizes, rendering pages to image and vector formats, saving
 * over existing files, and surviving damaged input. Each test builds its inputs with PdfFactory
 * and drives a PdfLibrary object through load, edit and save calls. It then checks the written
 * file from outside with ReadPdfInfo, ExtractFilePageText or the raw bytes. The tests rely on the
 * library acting on a current document, the one last loaded or chosen with SelectDocument.
 */
#include "pdf/PdfLibrary.h"
#include "pdf/PdfInfoReader.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// Helpers shared by the tests below; every file they make or read is named through TempHome's
// file().
class PdfLibraryTest : public TempHome {
protected:
    QString pdf(const QString& name, const QStringList& pages)
    {
        // Every generated PDF gets the title "Original" and the author "Writer"; later checks
        // compare against these two values, so changing them here breaks those tests.
        return PdfFactory::textPdf(file(name), pages, {"Original", "Writer", "", "", "", ""});
    }
    // The default password of a single space opens an unencrypted file, while an encrypted one
    // answers NeedsPassword to it; simplified() folds line breaks and runs of spaces so only the
    // words are compared.
    static QString pageText(const QString& path, int page, const QString& password = " ")
    {
        return PdfLibrary::ExtractFilePageText(path, password, page).text.simplified();
    }
    // Reads four bytes at offset at as a little-endian unsigned value; the caller must keep at + 4
    // within data.
    static quint32 u32At(const QByteArray& data, qsizetype at)
    {
        return qFromLittleEndian<quint32>(data.constData() + at);
    }
};

TEST_F(PdfLibraryTest, EncryptsAtEveryStrengthAndUnencrypts)
{
    const QString source = pdf("plain.pdf", {"alpha page", "beta page"});
    // Indexed by the strength value itself, so the strength enum must run from Rc4_40 at 0 to
    // Aes256 at 3 in this order.
    const char* levels[] = {"40-bit RC4 (Acrobat 3.x, 4.x)", "128-bit RC4 (Acrobat 5.0)", "128-bit AES (Acrobat 7.0)",
                            "256-bit AES (Acrobat X)"};
    for (int strength = PdfLibrary::Rc4_40; strength <= PdfLibrary::Aes256; ++strength) {
        SCOPED_TRACE(strength);
        const QString target = file(QStringLiteral("enc%1.pdf").arg(strength));
        PdfLibrary library;
        ASSERT_NE(library.LoadFromFile(source), 0);
        EXPECT_FALSE(library.Encrypted());
        // Only the first of the eight flags is on; the check on Copying below expects copying to
        // be reported as not allowed.
        const int p = PdfLibrary::Permissions(true, false, false, false, false, false, false, false);
        ASSERT_TRUE(library.Encrypt("owner", "user", strength, p).accepted);
        ASSERT_TRUE(library.SaveToFile(target));

        const PdfInfoRow locked = ReadPdfInfo(target);
        EXPECT_EQ(locked[PdfField::EncryptionLevel], levels[strength]);
        EXPECT_EQ(locked[PdfField::UserPassword], "Yes");
        EXPECT_EQ(locked[PdfField::Copying], "Not Allowed");
        // A space is not the user password, so the locked file refuses its text until "user" is
        // given on the next line.
        EXPECT_EQ(PdfLibrary::ExtractFilePageText(target, " ", 2).status, PdfLibrary::PageText::NeedsPassword);
        EXPECT_EQ(pageText(target, 2, "user"), "beta page");

        PdfLibrary reopen;
        // Load reports the need for a password instead of failing: the document is loaded and
        // known to be encrypted, but its information stays hidden and it cannot be saved.
        ASSERT_EQ(reopen.Load(target).status, PdfLibrary::LoadResult::NeedsPassword);
        EXPECT_TRUE(reopen.Encrypted());
        EXPECT_EQ(reopen.GetInformation(PdfLibrary::Title), "") << "hidden until the password is given";
        EXPECT_FALSE(reopen.SaveToFile(file("never.pdf"))) << "a locked document cannot be written";
        // The match says which password was given: a wrong one matches neither, and the owner
        // password is given last, before Unencrypt.
        EXPECT_EQ(reopen.SetPassword("wrong"), PdfLibrary::PasswordMatch::None);
        EXPECT_EQ(reopen.SetPassword("user"), PdfLibrary::PasswordMatch::User);
        EXPECT_EQ(reopen.SetPassword("owner"), PdfLibrary::PasswordMatch::Owner);
        EXPECT_EQ(reopen.GetInformation(PdfLibrary::Title), "Original");
        EXPECT_EQ(reopen.SecurityInfo(10), 7 + strength);
        ASSERT_TRUE(reopen.Unencrypt());
        ASSERT_TRUE(reopen.SaveToFile(target)) << "writing over the loaded file";
        const PdfInfoRow open = ReadPdfInfo(target);
        // After Unencrypt the Encrypt field reads X, where a locked file reports Y.
        EXPECT_EQ(open[PdfField::Encrypt], "X");
        EXPECT_EQ(open[PdfField::Title], "Original");
        EXPECT_EQ(pageText(target, 1), "alpha page");
    }
}

TEST_F(PdfLibraryTest, MergesPagesInOrder)
{
    const QString a = pdf("a.pdf", {"one", "two"});
    // The middle input is AES-128 encrypted, so its password is given right after it is loaded.
    const QString b = PdfFactory::encrypted(pdf("b.pdf", {"three"}), file("b-locked.pdf"), PdfFactory::Strength::Aes128,
                                            "secret", "owner");
    const QString c = pdf("c.pdf", {"four", "six"});
    PdfLibrary library;
    const int first = library.LoadFromFile(a);
    const int second = library.LoadFromFile(b);
    // SetPassword follows the load of b directly, so it is matched against b's user password.
    EXPECT_EQ(library.SetPassword("secret"), PdfLibrary::PasswordMatch::User);
    const int third = library.LoadFromFile(c);
    // Merging appends to the selected document, so the first is selected and the others go in
    // after it in the order second, then third.
    ASSERT_TRUE(library.SelectDocument(first));
    EXPECT_TRUE(library.MergeDocument(second));
    EXPECT_TRUE(library.MergeDocument(third));
    EXPECT_FALSE(library.MergeDocument(first)) << "not into itself";
    // Removing the merged-in sources leaves the first document, now holding 2 + 1 + 2 = 5 pages,
    // as the one that is saved.
    library.RemoveDocument(second);
    library.RemoveDocument(third);
    EXPECT_EQ(library.PageCount(), 5);
    ASSERT_TRUE(library.SaveToFile(file("merged.pdf")));
    QStringList texts;
    for (int page = 1; page <= 5; ++page)
        texts << pageText(file("merged.pdf"), page);
    EXPECT_EQ(texts, QStringList({"one", "two", "three", "four", "six"}));
}

TEST_F(PdfLibraryTest, CompressionKeepsTheTextAndNeverGrows)
{
    QStringList pages;
    // Six pages, each repeating its label 40 times, give enough text for compression to matter.
    for (int i = 0; i < 6; ++i)
        pages << QStringLiteral("page %1 ").arg(i).repeated(40);
    // An uncompressed original, as many old tools wrote them.
    const QString source = pdf("loose-src.pdf", pages);
    {
        // qpdf rewrites the factory's file with stream compression off and generalized filters
        // decoded, so loose.pdf stores its content streams in plain form; the block scope makes
        // the writer finish before the file is loaded.
        QPDF qpdf;
        qpdf.processFile(QFile::encodeName(source).constData());
        const QByteArray target = QFile::encodeName(file("loose.pdf"));  // the writer keeps the pointer
        QPDFWriter writer(qpdf, target.constData());
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_generalized);
        writer.write();
    }
    PdfLibrary library;
    ASSERT_NE(library.LoadFromFile(file("loose.pdf")), 0);
    ASSERT_TRUE(library.CompressContent());
    ASSERT_TRUE(library.SaveToFile(file("tight.pdf")));
    // Recompressing must at least halve the file; the loop after it checks that every page reads
    // the same as before.
    EXPECT_LE(QFileInfo(file("tight.pdf")).size(), QFileInfo(file("loose.pdf")).size() / 2);
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(pageText(file("tight.pdf"), page), pageText(file("loose.pdf"), page));
}

TEST_F(PdfLibraryTest, InformationAndPageSize)
{
    const QString source = pdf("info.pdf", {"x"});
    PdfLibrary library;
    ASSERT_NE(library.LoadFromFile(source), 0);
    EXPECT_EQ(library.GetInformation(PdfLibrary::Author), "Writer");
    // A non-ASCII author checks the round trip of text that needs a Unicode encoding.
    EXPECT_TRUE(library.SetInformation(PdfLibrary::Author, "Zoë Ünicode"));
    EXPECT_TRUE(library.SetInformation(PdfLibrary::Keywords, "a, b"));
    // Version cannot be set as information, so SetInformation refuses it.
    EXPECT_FALSE(library.SetInformation(PdfLibrary::Version, "2.0"));
    ASSERT_TRUE(library.SaveToFile(source));
    const PdfInfoRow row = ReadPdfInfo(source);
    EXPECT_EQ(row[PdfField::Author], "Zoë Ünicode");
    EXPECT_EQ(row[PdfField::Keywords], "a, b");
    // The untouched title survives the rewrite of the author and keywords.
    EXPECT_EQ(row[PdfField::Title], "Original");

    // With this unit setting the expected 8.27 by 11.69 are an A4 page measured in inches.
    library.SetMeasurementUnits(2);
    ASSERT_TRUE(library.SelectPage(1));
    EXPECT_NEAR(library.PageWidth(), 8.27, 0.01);
    EXPECT_NEAR(library.PageHeight(), 11.69, 0.01);
    // The document has only one page, so selecting page 2 fails.
    EXPECT_FALSE(library.SelectPage(2));
}

TEST_F(PdfLibraryTest, RendersEveryFormat)
{
    const QString source = pdf("render.pdf", {"first", "second", "third"});
    PdfLibrary library;
    ASSERT_NE(library.LoadFromFile(source), 0);
    // Quality is set once for the JPEG case; the same library object renders every format.
    library.SetJPEGQuality(80);
    struct Case {
        int format;
        const char* extension;
    };
    const Case cases[] = {{PdfLibrary::Bmp, "bmp"}, {PdfLibrary::Jpeg, "jpg"}, {PdfLibrary::Png, "png"},
                          {PdfLibrary::Gif, "gif"}, {PdfLibrary::Emf, "emf"},  {PdfLibrary::Wmf, "wmf"},
                          {PdfLibrary::Eps, "eps"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // %p in the pattern becomes each page number, giving page2 and page3 files for the range
        // requested below.
        const QString pattern = file(QStringLiteral("page%p.%1").arg(c.extension));
        // Renders pages 2 through 3 at 36 dpi; page 1 lies outside the range, so the next line
        // expects no file for it.
        ASSERT_TRUE(library.RenderDocumentToFile(36, 2, 3, c.format, pattern));
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("page1.%1").arg(c.extension))));
        QFile out(file(QStringLiteral("page3.%1").arg(c.extension)));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray data = out.readAll();
        // A4 at 36 dpi: 298 x 421 pixels.
        switch (c.format) {
        case PdfLibrary::Emf:
            EXPECT_EQ(u32At(data, 0), 1u);
            EXPECT_EQ(data.mid(40, 4), QByteArray(" EMF"));
            // The value stored at offset 48 must equal the file's length, and the pixel width and
            // height sit 84 and 88 bytes past offset 108.
            EXPECT_EQ(u32At(data, 48), static_cast<quint32>(data.size()));
            EXPECT_EQ(u32At(data, 108), 81u) << "the page's bitmap follows the header";
            EXPECT_EQ(u32At(data, 108 + 80 + 4), 298u);
            EXPECT_EQ(u32At(data, 108 + 80 + 8), 421u);
            break;
        case PdfLibrary::Wmf:
            EXPECT_EQ(u32At(data, 0), 0x9AC6CDD7u);
            EXPECT_EQ(qFromLittleEndian<quint16>(data.constData() + 10), 298);
            EXPECT_EQ(qFromLittleEndian<quint16>(data.constData() + 12), 421);
            // The 32-bit value at 28 counts two-byte units, so doubled it must equal the bytes
            // after the first 22; a value of 1000 means a file of 2022 bytes.
            EXPECT_EQ(qFromLittleEndian<quint32>(data.constData() + 22 + 6) * 2,
                      static_cast<quint32>(data.size() - 22));
            EXPECT_EQ(data.right(6), QByteArray::fromHex("030000000000"));
            break;
        case PdfLibrary::Eps: EXPECT_TRUE(data.startsWith("%!PS-Adobe-3.0 EPSF")) << data.left(40).toStdString(); break;
        default: {
            // BMP, JPEG, PNG and GIF are all decoded by QImage, so only the decoded size needs
            // checking.
            const QImage image = QImage::fromData(data);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(298, 421));
        }
        }
    }
}

TEST_F(PdfLibraryTest, SavingInPlaceKeepsWhatTheFileWas)
{
    // Each call makes a fresh one-page source with "new text" and saves it over the target; EXPECT
    // is used because ASSERT cannot return from a lambda that returns bool.
    const auto saveOver = [this](const QString& target) {
        PdfLibrary library;
        EXPECT_NE(library.LoadFromFile(pdf("source.pdf", {"new text"})), 0);
        return library.SaveToFile(target);
    };
    // Returns an empty array when the file cannot be opened, so a vanished file also fails the
    // byte comparisons.
    const auto content = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Nobody may write it: refused, and the file stays byte for byte.
    const QString readOnly = pdf("read-only.pdf", {"old text"});
    const QByteArray before = content(readOnly);
    // Read bits only, for owner, group and others, so saving over it must be refused.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(saveOver(readOnly));
    EXPECT_EQ(content(readOnly), before);

    // A private file stays private.
    const QString secret = pdf("secret.pdf", {"old text"});
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(saveOver(secret));
    // QFile::permissions also reports the current user's flags, so the mask keeps only the nine
    // mode bits before comparing.
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(secret) & modeBits, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(pageText(secret, 1), "new text");

    // Through a link the linked file gets the text; the link stays a link.
    const QString linked = pdf("linked.pdf", {"old text"});
    // QFile::link makes link.pdf a symbolic link to linked.pdf; saving through it must write the
    // target and leave the link in place.
    ASSERT_TRUE(QFile::link(linked, file("link.pdf")));
    EXPECT_TRUE(saveOver(file("link.pdf")));
    EXPECT_TRUE(QFileInfo(file("link.pdf")).isSymLink());
    EXPECT_EQ(pageText(linked, 1), "new text");

    // A file of the person's that happens to be named like a temporary one is left alone.
    const QString target = pdf("target.pdf", {"old text"});
    QFile partial(target + ".partial");
    // Writes four known bytes so the check after the save can tell whether the file was touched.
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("mine");
    partial.close();
    EXPECT_TRUE(saveOver(target));
    EXPECT_EQ(content(target + ".partial"), "mine");
}

TEST_F(PdfLibraryTest, AesEncryptionReportsTheAccessibilityItAlwaysAllows)
{
    // Only the first flag is on, so accessibility is asked to be off at every strength.
    const int noAccessibility = PdfLibrary::Permissions(true, false, false, false, false, false, false, false);
    for (int strength = PdfLibrary::Rc4_40; strength <= PdfLibrary::Aes256; ++strength) {
        SCOPED_TRACE(strength);
        PdfLibrary library;
        ASSERT_NE(library.LoadFromFile(pdf("plain.pdf", {"text"})), 0);
        const PdfLibrary::EncryptResult result = library.Encrypt("owner", "", strength, noAccessibility);
        ASSERT_TRUE(result.accepted);
        // Bit 9 of the returned permissions is the accessibility flag; AES-128 and AES-256 report
        // it set although it was asked off, while the RC4 levels keep it clear.
        const bool accessibility = (result.permissions >> 9) & 1;
        EXPECT_EQ(accessibility, strength >= PdfLibrary::Aes128);
        ASSERT_TRUE(library.SaveToFile(file("locked.pdf")));
        // The 40-bit file is not compared through ReadPdfInfo; from 128-bit RC4 up, the written
        // file must report the same accessibility as the result did.
        if (strength >= PdfLibrary::Rc4_128) {
            EXPECT_EQ(ReadPdfInfo(file("locked.pdf"))[PdfField::Accessibility],
                      accessibility ? "Allowed" : "Not Allowed")
                << "what is reported is what was written";
        }
    }
}

TEST_F(PdfLibraryTest, HostileFilesFailQuietly)
{
    PdfLibrary library;
    // 3000 bytes of noise named .pdf must give Damaged, no document id and a non-empty reason.
    const PdfLibrary::LoadResult noise = library.Load(PdfFactory::garbage(file("noise.pdf"), 3000));
    EXPECT_EQ(noise.status, PdfLibrary::LoadResult::Damaged);
    EXPECT_EQ(noise.document, 0);
    EXPECT_FALSE(noise.reason.isEmpty());
    EXPECT_EQ(library.Load(file("missing.pdf")).status, PdfLibrary::LoadResult::Missing);
    // LoadFromFile returns 0 where Load reports Missing; with nothing loaded the page count is 0
    // and saving fails.
    EXPECT_EQ(library.LoadFromFile(file("missing.pdf")), 0);
    EXPECT_EQ(library.PageCount(), 0);
    EXPECT_FALSE(library.SaveToFile(file("out.pdf")));
    // A page tree that refers back to itself may load or be refused; only when it loads is it
    // merged into a sound document, and the merge result is not checked.
    const int loop = library.LoadFromFile(PdfFactory::pageTreeLoop(file("loop.pdf")));
    if (loop) {
        const int other = library.LoadFromFile(pdf("ok.pdf", {"fine"}));
        library.SelectDocument(other);
        (void)library.MergeDocument(loop);  // either way, nothing breaks
        EXPECT_GE(library.PageCount(), 1);
    }
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(file("noise.pdf"), " ", 1).status, PdfLibrary::PageText::Unreadable);
    // ok.pdf has one page, so page 9 gives NoSuchPage rather than a complaint about the file.
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(file("ok.pdf"), " ", 9).status, PdfLibrary::PageText::NoSuchPage);
}

}  // namespace
