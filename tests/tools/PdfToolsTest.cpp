/*
 * Tests merging and compressing PDF files through a Workspace whose ScriptedUi answers the file
 * choices, questions and password prompts queued before each call. The fixture makes two small
 * text PDFs: a with two pages and c with one. pages() reads a file's text page by page until
 * extraction stops succeeding. The merge checks cover too few inputs, skipped invalid or
 * unreadable inputs, replacing an input and locked inputs. The compression checks cover smaller
 * copies, files left as they were and the message each run returns.
 */
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"
#include "tools/PdfCompression.h"
#include "tools/PdfMerge.h"

#include <QFile>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PdfToolsTest : public TempHome {
protected:
    PdfToolsTest() : workspace(paths(), ui)
    {
        a = PdfFactory::textPdf(file("a.pdf"), {"a one", "a two"});
        c = PdfFactory::textPdf(file("c.pdf"), {"c one"});
    }

    // The text of every page, in order.
    static QStringList pages(const QString& path, const QString& password = " ")
    {
        QStringList texts;
        // The loop has no upper bound: it ends at the first page whose extraction is not Ok, so a
        // file with no readable page gives an empty list.
        for (int page = 1;; ++page) {
            const PdfLibrary::PageText text = PdfLibrary::ExtractFilePageText(path, password, page);
            if (text.status != PdfLibrary::PageText::Ok)
                return texts;
            texts << text.text.simplified();
        }
    }

    ScriptedUi ui;
    Workspace workspace;
    QString a, c;
};

TEST_F(PdfToolsTest, MergeJoinsTheValidInputsInOrderIntoANewFile)
{
    // A single input is refused before any question is asked.
    EXPECT_EQ(MergePdfs(workspace, {a}).shown, Msg::SelectTwoPdfs);
    EXPECT_TRUE(ui.texts(ScriptedUi::Event::Question).isEmpty());

    const QString b = PdfFactory::encrypted(PdfFactory::textPdf(file("b0.pdf"), {"b one"}), file("b.pdf"),
                                            PdfFactory::Strength::Aes256, "", "owner");
    // The chosen name has no suffix; the result shows .PDF added to it.
    ui.fileChoice(file("merged"));
    const QString loop = PdfFactory::pageTreeLoop(file("loop.pdf"));
    // The missing file and the looping page tree are the two skipped; b, which has only an owner
    // password, still gives its page.
    const MergeResult result = MergePdfs(workspace, {a, file("missing.pdf"), b, loop, c});
    EXPECT_EQ(result.output, file("merged.PDF"));
    EXPECT_TRUE(result.written);
    EXPECT_FALSE(result.shown) << "not merged whole: no success said";
    ASSERT_EQ(result.skipped.size(), 2) << result.skipped.join('\n').toStdString();
    EXPECT_EQ(result.skipped.at(0), file("missing.pdf") + ": not a valid PDF file");
    EXPECT_TRUE(result.skipped.at(1).startsWith(loop + ": ")) << "pages it could not give are said";
    EXPECT_EQ(pages(result.output), QStringList({"a one", "a two", "b one", "c one"}));
    EXPECT_EQ(ReadPdfInfo(result.output)[PdfField::Encrypt], "X") << "no inherited passwords";

    // The output is one of the inputs: its old pages stand in their place.
    ui.fileChoice(c);
    ui.answer(Answer::Yes);
    EXPECT_EQ(MergePdfs(workspace, {a, c}).shown, Msg::MergeDone);
    EXPECT_EQ(pages(c), QStringList({"a one", "a two", "c one"}));
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Question).size(), 1) << "asked before replacing";

    ui.fileChoice(file("x.Pdf"));
    ui.answer(Answer::No);
    // The garbage file leaves only one valid input, so the merge stops at SelectTwoPdfs even
    // though a name and an answer were queued.
    EXPECT_EQ(MergePdfs(workspace, {a, PdfFactory::garbage(file("bad.pdf"), 100)}).shown, Msg::SelectTwoPdfs);
    EXPECT_FALSE(QFile::exists(file("x.Pdf"))) << "fewer than two inputs write nothing";
    EXPECT_EQ(ui.messages(), std::vector<int>({53, 52, 53})) << "each merge says its outcome once";
}

TEST_F(PdfToolsTest, ALockedInputNeedsItsPassword)
{
    const QString locked = PdfFactory::encrypted(c, file("locked.pdf"), PdfFactory::Strength::Rc4_128, "pw", "owner");
    ui.fileChoice(file("out.pdf"));
    // With no password answer the locked file is skipped, while a and c still give three pages.
    ui.password(std::nullopt);
    const MergeResult refused = MergePdfs(workspace, {a, locked, c});
    EXPECT_EQ(refused.skipped, QStringList({locked + ": no password given"}));
    EXPECT_EQ(pages(file("out.pdf")).size(), 3);

    ui.fileChoice(file("out2.pdf"));
    // With pw queued the merge completes, but the returned message is the one for encrypted input,
    // not plain success.
    ui.password(QStringLiteral("pw"));
    EXPECT_EQ(MergePdfs(workspace, {a, locked}).shown, Msg::MergedWithEncrypted);
    EXPECT_EQ(pages(file("out2.pdf")), QStringList({"a one", "a two", "c one"}));
}

TEST_F(PdfToolsTest, CompressionReplacesOnlyWithASmallerWholeCopy)
{
    // An empty selection is refused with a message.
    EXPECT_EQ(CompressPdfs(workspace, {}).shown, Msg::ChooseRecordFirst);

    const QString loose = PdfFactory::uncompressed(a, file("loose.pdf"));
    const QString owner = PdfFactory::encrypted(PdfFactory::uncompressed(c, file("c0.pdf")), file("owner.pdf"),
                                                PdfFactory::Strength::Aes128, "", "owner");
    // An uncompressed plain file, an uncompressed file with only an owner password, and a text
    // file named .pdf: the first two shrink, the third is skipped, and the encrypted one makes the
    // final message the encrypted variant.
    const CompressionResult result = CompressPdfs(workspace, {loose, owner, PdfFactory::textFile(file("notes.pdf"))});
    EXPECT_EQ(result.shown, Msg::CompressedWithEncrypted);
    ASSERT_EQ(result.files.size(), 3u);
    EXPECT_EQ(result.files[0].result, CompressedFile::Compressed);
    EXPECT_LT(result.files[0].bytesAfter, result.files[0].bytesBefore);
    EXPECT_EQ(pages(loose), QStringList({"a one", "a two"}));
    EXPECT_EQ(result.files[1].result, CompressedFile::Compressed);
    EXPECT_EQ(ReadPdfInfo(owner)[PdfField::EncryptionLevel], "128-bit AES (Acrobat 7.0)") << "still encrypted";
    EXPECT_EQ(pages(owner), QStringList({"c one"}));
    EXPECT_EQ(result.files[2].result, CompressedFile::Skipped);

    // A second run on the file already compressed finds no smaller copy, so it leaves the bytes
    // alone and reports plain completion.
    const QByteArray tight = bytesOf(loose);
    const CompressionResult again = CompressPdfs(workspace, {loose});
    EXPECT_EQ(again.shown, Msg::CompressDone);
    EXPECT_EQ(again.files[0].result, CompressedFile::NotSmaller);
    EXPECT_EQ(bytesOf(loose), tight) << "an already compressed file stays byte for byte";

    const QString readOnly = PdfFactory::uncompressed(a, file("ro.pdf"));
    // The file is read-only for its owner, so replacing it fails, no message is returned and the
    // bytes stay.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const QByteArray before = bytesOf(readOnly);
    const CompressionResult refused = CompressPdfs(workspace, {readOnly});
    EXPECT_TRUE(refused.failedAny());
    EXPECT_FALSE(refused.shown) << "a failure is not reported as success";
    EXPECT_EQ(bytesOf(readOnly), before);

    // An encrypted file left as it was (no password given) is no reason for the warning.
    const QString locked = PdfFactory::encrypted(PdfFactory::uncompressed(c, file("c1.pdf")), file("locked.pdf"),
                                                 PdfFactory::Strength::Aes128, "pw", "owner");
    // With no password answer, the file that has a user password is skipped, and the message stays
    // plain CompressDone.
    ui.password(std::nullopt);
    const CompressionResult unasked =
        CompressPdfs(workspace, {PdfFactory::uncompressed(a, file("loose2.pdf")), locked});
    EXPECT_EQ(unasked.files[1].result, CompressedFile::Skipped);
    EXPECT_EQ(unasked.shown, Msg::CompressDone);
}

}  // namespace
