/*
 * Runs the command-line program against the temporary home to test backup and archive extraction.
 * Exit code 0 means full success, 1 that something failed or was refused, and 2 a wrong command
 * line; results go to standard output and skipped items to standard error. The extraction tests
 * build zip files whose members would escape the target or pass through symbolic links, and they
 * check that nothing lands outside it.
 */
#include "core/MessageCatalogue.h"
#include "support/ArchiveFactory.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class BackupCommandsTest : public TempHome {
protected:
    CliResult cli(const QStringList& args, const QByteArray& input = {}) { return runCli(homePath(), args, input); }
};

TEST_F(BackupCommandsTest, BackupSucceedsOnlyWhenEveryValidFileWasCopied)
{
    ASSERT_EQ(cli({"add-category", "Books"}).exitCode, 0);
    const QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"text"});
    ASSERT_EQ(cli({"add-record", pdf, "--parent", "1", "--display", "Doc"}).exitCode, 0);
    // The password is given on two lines of standard input.
    ASSERT_EQ(cli({"password", "1", "--password-stdin"}, "secret\nsecret\n").exitCode, 0);

    EXPECT_EQ(cli({"backup", file("T")}).exitCode, 2) << "--all or --node";
    // A refused backup of the locked node creates no target folder.
    EXPECT_EQ(cli({"backup", "--node", "1", file("T")}, "wrong\n").exitCode, 1);
    EXPECT_FALSE(QDir(file("T")).exists());

    const CliResult node = cli({"backup", "--node", "1", "--password-stdin", file("T")}, "secret\n");
    EXPECT_EQ(node.exitCode, 0) << node.err.toStdString();
    // The copy keeps the category name as a folder above the file, and the closing line is message
    // 24 with its catalogue text.
    EXPECT_EQ(node.out,
              "copied: " + pdf + " -> " + file("T/Books/doc.pdf")
                  + "\nmessage 24: " + MessageCatalogue::find(Msg::FilesBackedUp)->text + "\n");

    // An empty regular file named blocker makes blocker/T impossible to create, so the whole
    // backup fails, with JSON outcome -1 and one listed failure.
    QFile blocker(file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CliResult failed = cli({"backup", "--all", "--json", file("blocker/T")});
    EXPECT_EQ(failed.exitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(failed.out.toUtf8()).object();
    EXPECT_EQ(json.value("outcome").toInt(), -1);
    EXPECT_EQ(json.value("failures").toArray().size(), 1);
}

TEST_F(BackupCommandsTest, ExtractSaysWhichMembersItSkipped)
{
    const QString archive = ArchiveFactory::zip(file("manuals.zip"), {{"a.txt", "a"}, {"../b.txt", "b"}});
    // The ../b.txt member would land outside the target, so it is reported on stderr and the
    // success message 47 is withheld, while a.txt still goes under a folder named after the
    // archive.
    const CliResult partial = cli({"extract", archive, file("out")});
    EXPECT_EQ(partial.exitCode, 1);
    EXPECT_TRUE(partial.err.startsWith("skipped: ../b.txt: ")) << partial.err.toStdString();
    EXPECT_FALSE(partial.out.contains("message 47"));
    EXPECT_TRUE(QFile::exists(file("out/manuals/a.txt")));

    const QString clean = ArchiveFactory::zip(file("clean.zip"), {{"c.txt", "c"}});
    const CliResult done = cli({"extract", clean, file("out")});
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_TRUE(done.out.endsWith("message 47: " + MessageCatalogue::find(Msg::ArchiveExtracted)->text + "\n"));
}

// Nothing is written through a link, whether the folder the archive unpacks into is one
// or a link waits inside it; files already there are kept.
TEST_F(BackupCommandsTest, ExtractionNeverWritesThroughALink)
{
    QDir().mkpath(file("elsewhere"));
    QDir().mkpath(file("out/manuals"));
    ASSERT_TRUE(QFile::link(file("elsewhere"), file("out/manuals/lnk")));
    const QString archive = ArchiveFactory::zip(file("manuals.zip"), {{"lnk/pwn.txt", "x"}, {"ok.txt", "fine"}});
    const CliResult inside = cli({"extract", archive, file("out")});
    EXPECT_EQ(inside.exitCode, 1);
    EXPECT_TRUE(inside.err.contains("lnk/pwn.txt: a link or a file stands where its folder would be"))
        << inside.err.toStdString();
    EXPECT_TRUE(QFile::exists(file("out/manuals/ok.txt")));

    QDir().mkpath(file("target"));
    ASSERT_TRUE(QFile::link(file("elsewhere"), file("target/manuals")));
    const CliResult linked = cli({"extract", archive, file("target")});
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_TRUE(QDir(file("elsewhere")).isEmpty()) << "nothing reached the folder the links point at";
}

}  // namespace
