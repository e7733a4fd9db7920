/*
 * Runs the encrypt command on a fresh text PDF and reads the file's info back to check the
 * encryption level, printing permission and security method it leaves behind.
 */
#include "pdf/PdfInfoReader.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

namespace {

class EncryptCommandTest : public TempHome {
protected:
    CliResult cli(const QStringList& args, const QByteArray& input = {}) { return runCli(homePath(), args, input); }
};

TEST_F(EncryptCommandTest, SetsTheControlsAsTheDialogDoes)
{
    const QString pdf = PdfFactory::textPdf(file("a.pdf"), {"text"});
    // With no level, passwords or permission options, encrypt leaves the file unchanged and says
    // so.
    EXPECT_EQ(cli({"encrypt", pdf}).out, "unchanged: " + pdf + "\n");

    // A user password alone is refused with message 73; with a master password as well the file
    // gets 256-bit AES and --no-print takes effect.
    const CliResult alone = cli({"encrypt", pdf, "--passwords-stdin"}, "user=u\n");
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.startsWith("message 73: "));

    const CliResult done = cli({"encrypt", pdf, "--no-print", "--passwords-stdin"}, "user=u\nmaster=m\n");
    ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
    PdfInfoRow row = ReadPdfInfo(pdf);
    EXPECT_EQ(row[PdfField::EncryptionLevel], "256-bit AES (Acrobat X)");
    EXPECT_EQ(row[PdfField::Printing], "Not Allowed") << "the boxes count after the level the passwords chose";

    // Removing encryption needs the current password on standard input, otherwise message 59; an
    // unknown level such as rc5 is a usage error.
    const CliResult noOwner = cli({"encrypt", pdf, "--level", "none"});
    EXPECT_TRUE(noOwner.err.startsWith("message 59: "));
    ASSERT_EQ(cli({"encrypt", pdf, "--level", "none", "--passwords-stdin"}, "current=m\n").exitCode, 0);
    EXPECT_EQ(ReadPdfInfo(pdf)[PdfField::SecurityMethod], "No Security");
    EXPECT_EQ(cli({"encrypt", pdf, "--level", "rc5"}).exitCode, 2);
}

}  // namespace
