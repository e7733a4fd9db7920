#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QDir>

namespace {

class IndexCommandsTest : public TempHome {
protected:
    CliResult cli(const QStringList& args, const QByteArray& input = {}) { return runCli(homePath(), args, input); }
};

TEST_F(IndexCommandsTest, DefineBuildAndListAnIndex)
{
    QDir().mkpath(file("docs/sub"));
    const QString a = PdfFactory::textPdf(file("docs/a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("docs/sub/b.pdf"), {"beta", "gamma"});
    const QString locked = PdfFactory::encrypted(a, file("locked.pdf"), PdfFactory::Strength::Aes128, "pw", "owner");

    const CliResult refused = cli({"index-save", "a'b", "--pdf", a});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("message 39: ")) << refused.err.toStdString();

    const CliResult saved = cli({"index-save", "docs", "--pdf", locked, "--folder", file("docs"), "--pdf", b});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, "PDF\t" + locked + "\t1\nFOLDER\t" + file("docs") + "\t2\nPDF\t" + b + "\t1\n")
        << "the items keep the order they were given in";

    const CliResult built = cli({"--password-stdin", "index-build", "DOCS"}, "pw\n");
    EXPECT_EQ(built.exitCode, 0) << built.err.toStdString();
    EXPECT_EQ(built.out, "message 50: Full text search index built successfully.\nfiles: 4 of 4, pages: 6 of 6\n");
    const CliResult withoutPassword = cli({"index-build", "DOCS", "--full"});
    EXPECT_EQ(withoutPassword.exitCode, 0);
    EXPECT_TRUE(withoutPassword.err.contains(locked + ": no password was given")) << withoutPassword.err.toStdString();

    // Loaded by name, the items come in name order: the folder first.
    const CliResult listed = cli({"index-files", "docs", "1"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(listed.out.endsWith("\nTotal: 2 file(s)\n")) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.startsWith("a.pdf\t" + a + "\t")) << listed.out.toStdString();
    EXPECT_EQ(cli({"index-files", "docs", "9"}).exitCode, 2);
    EXPECT_EQ(cli({"index-build", "nothing"}).exitCode, 1);
}

}  // namespace
