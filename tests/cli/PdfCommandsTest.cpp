/*
 * Runs the info and text commands on PDFs made for each case: info prints 29 labelled fields or a
 * JSON array of them, and text prints one page's words, needing the user password of an encrypted
 * file on standard input.
 */
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

class PdfCommandsTest : public TempHome {};

TEST_F(PdfCommandsTest, InfoPrintsEveryFieldWithItsLabel)
{
    // Field 0 is the record title taken from the file name, field 2 the title in the PDF's info,
    // and field 6 of the JSON array holds the page count, 1 here.
    const QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"hello"}, {"Doc Title", "", "", "", "", ""});
    const CliResult plain = runCli(homePath(), {"info", pdf});
    ASSERT_EQ(plain.exitCode, 0);
    const QStringList lines = plain.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines.at(0), "Title(Record): doc.pdf");
    EXPECT_EQ(lines.at(2), "Title(PDF): Doc Title");
    EXPECT_TRUE(lines.at(26).startsWith(" : ")) << "field 26's label is one blank";
    EXPECT_EQ(lines.at(28), "Valid: Y");

    const CliResult json = runCli(homePath(), {"info", "--json", pdf});
    const QJsonArray fields = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(fields.size(), 29);
    EXPECT_EQ(fields.at(6).toString(), "1");
}

// The command line counts no pages itself: a page tree qpdf cannot walk is counted by a
// reader process, as the window counts it.
TEST_F(PdfCommandsTest, InfoCountsThePagesQpdfCannotFind)
{
    const CliResult json = runCli(homePath(), {"info", "--json", PdfFactory::pagesRootIsAPage(file("root.pdf"))});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).array().at(6).toString(), "1");
}

TEST_F(PdfCommandsTest, TextNeedsThePasswordOfALockedFile)
{
    const QString plain = PdfFactory::textPdf(file("plain.pdf"), {"opening words", "second words"});
    const QString locked =
        PdfFactory::encrypted(plain, file("locked.pdf"), PdfFactory::Strength::Aes256, "pw", "owner");
    // Page 2 of the locked file comes back with pw; simplified folds the line breaks and spaces
    // around the extracted words.
    EXPECT_EQ(runCli(homePath(), {"text", locked, "2", "--password-stdin"}, "pw\n").out.simplified(), "second words");
    // Without a password nothing reaches standard output; a wrong one gives message 31.
    const CliResult withoutPassword = runCli(homePath(), {"text", locked, "2"});
    EXPECT_EQ(withoutPassword.exitCode, 1);
    EXPECT_TRUE(withoutPassword.err.contains("needs a password")) << withoutPassword.err.toStdString();
    EXPECT_TRUE(withoutPassword.out.isEmpty());
    const CliResult wrong = runCli(homePath(), {"text", locked, "2", "--password-stdin"}, "nope\n");
    EXPECT_TRUE(wrong.err.startsWith("message 31: "));
    EXPECT_EQ(runCli(homePath(), {"text", plain, "1"}).out.simplified(), "opening words");
    // A page past the end names both the page asked for and the count, 3 against 2; a file of
    // noise cannot be opened, and no page number at all is a usage error.
    const CliResult beyond = runCli(homePath(), {"text", plain, "3"});
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_EQ(beyond.err, "quillery-cli: page 3 does not exist; the file has 2 pages\n");
    const CliResult unreadable = runCli(homePath(), {"text", PdfFactory::garbage(file("noise.pdf"), 4000), "1"});
    EXPECT_TRUE(unreadable.err.startsWith("message 55: Could not open this file.")) << unreadable.err.toStdString();
    EXPECT_EQ(runCli(homePath(), {"text", plain}).exitCode, 2);
}

}  // namespace
