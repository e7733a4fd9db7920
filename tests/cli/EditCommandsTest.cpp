/*
 * Drives the command-line tool through runCli against one temporary home, checking that adding,
 * modifying, deleting, pasting, moving, copying and checking catalogue nodes follow the same rules
 * and messages as the dialogs. Each call sees the catalogue the previous call saved. Node ids
 * follow position in the tree, as the expectations show: in the second test Books is 1, its record
 * 2 and Shelf 3, and a pasted copy after Shelf becomes 4. Output is checked either as plain lines
 * or, with --json, parsed as a JSON object.
 */
#include "core/MessageCatalogue.h"
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class EditCommandsTest : public TempHome {
protected:
    // Every command runs on the same home folder, so state written by one call is what the next
    // reads; input is handed to commands that read standard input.
    CliResult cli(const QStringList& args, const QByteArray& input = {}) { return runCli(homePath(), args, input); }

    // Splits the tree output into non-empty lines; in the expectations below a record line is
    // indented two spaces and ends in a tab and its file path, as in "  doc\t<path>".
    QStringList tree() { return cli({"tree"}).out.split('\n', Qt::SkipEmptyParts); }
};

TEST_F(EditCommandsTest, AddModifyAndDeleteThroughTheRecordDialogsRules)
{
    // The paths command must succeed before the catalogue is connected directly below.
    ASSERT_EQ(cli({"paths"}).exitCode, 0);
    ScriptedUi ui;
    {
        Workspace first(paths(), ui);
        ASSERT_EQ(first.store.ConnectCatalogue(), StoreOutcome::Done);
    }
    // The first of the six info strings is the PDF title "Old", which add-record with --title is
    // later shown to replace.
    const QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"text"}, {"Old", "", "", "", "", ""});
    EXPECT_EQ(cli({"add-category", "Books"}).out, "Books (id 1)\n");
    EXPECT_EQ(cli({"add-category", "Sub", "--parent", "1"}).out, "Books\\Sub (id 2)\n");

    // A record needs a parent category: none, "top" and a display name holding an apostrophe are
    // each refused with their own message.
    const CliResult noParent = cli({"add-record", pdf});
    EXPECT_EQ(noParent.exitCode, 1);
    EXPECT_TRUE(noParent.err.startsWith("message 9: "));
    EXPECT_TRUE(cli({"add-record", pdf, "--parent", "top"}).err.startsWith("message 27: "));
    EXPECT_TRUE(cli({"add-record", pdf, "--parent", "1", "--display", "It's"}).err.startsWith("message 39: "));

    // With Books at 1 and Sub at 2, the new record under Sub is 3; its display name comes from
    // doc.pdf without the extension, and --title is written into the PDF itself.
    const CliResult added = cli({"add-record", pdf, "--parent", "2", "--title", "New", "--importance", "High",
                                 "--comment", "it's fine", "--json"});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    const QJsonObject node = QJsonDocument::fromJson(added.out.toUtf8()).object();
    EXPECT_EQ(node.value("id").toInt(), 3);
    EXPECT_EQ(node.value("parentId").toInt(), 2);
    EXPECT_EQ(node.value("displayName").toString(), "doc");
    EXPECT_EQ(node.value("importance").toString(), "High");
    EXPECT_EQ(ReadPdfInfo(pdf)[PdfField::Title], "New");
    // The same file added a second time under the same parent is refused with message 6.
    EXPECT_TRUE(cli({"add-record", pdf, "--parent", "2"}).err.startsWith("message 6: "));

    // Books cannot move under its own child Sub; Sub moved to the top level gives the tree Books,
    // then Sub holding doc.
    EXPECT_TRUE(cli({"modify", "1", "--parent", "2"}).err.startsWith("message 11: ")) << "into its own subcategory";
    EXPECT_EQ(cli({"modify", "2", "--parent", "top"}).exitCode, 0);
    EXPECT_EQ(tree(), QStringList({"Books", "Sub", "  doc\t" + pdf}));
    EXPECT_EQ(cli({"modify", "3", "--display", "Renamed"}).exitCode, 0);
    EXPECT_EQ(tree().last(), "  Renamed\t" + pdf);

    // Delete asks a question: with neither --yes nor --no it fails, and --no prints "not deleted"
    // with exit code 1.
    EXPECT_EQ(cli({"delete", "2"}).exitCode, 1) << "without an answer the question fails";
    const CliResult refused = cli({"delete", "2", "--no"});
    EXPECT_EQ(refused.out, "not deleted\n");
    EXPECT_EQ(refused.exitCode, 1);
    // Both refusals below leave the tree as it was, so the later delete of Sub still counts two
    // nodes, Sub and its record.
    EXPECT_EQ(cli({"add-record", pdf, "--parent", "3"}).exitCode, 1) << "a record holding nothing is no category";
    EXPECT_EQ(cli({"modify", "3", "--hint", QString(21, 'h')}).exitCode, 1) << "hints hold 20 characters";
    EXPECT_EQ(cli({"delete", "2", "--yes"}).out, "deleted Sub (2 nodes)\n");
    {
        // Turning DeleteConfirm off lets delete go ahead without --yes; the block ends the
        // SettingsStore before the next command reads the settings.
        SettingsStore settings(paths());
        WriteOption(settings, &Options::DeleteConfirm, false);
    }
    // With Sub and its record gone, Books is 1 and the new top-level Spare follows it as 2, the id
    // that delete is given.
    ASSERT_EQ(cli({"add-category", "Spare"}).exitCode, 0);
    EXPECT_EQ(cli({"delete", "2"}).out, "deleted Spare (1 node)\n") << "the settings say: ask nothing";
    EXPECT_EQ(tree(), QStringList{"Books"});
}

TEST_F(EditCommandsTest, PasteMoveAndCopyAFileAsTheTreeDoes)
{
    ASSERT_EQ(cli({"paths"}).exitCode, 0);
    const QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"text"});
    ASSERT_EQ(cli({"add-category", "Books"}).exitCode, 0);
    ASSERT_EQ(cli({"add-category", "Shelf"}).exitCode, 0);
    ASSERT_EQ(cli({"add-record", pdf, "--parent", "1", "--comment", "note"}).exitCode, 0);  // id 2

    // Record 2 pasted into Shelf (3) is a copy with id 4 that keeps its comment; a second paste
    // into Shelf is refused with message 6, as a repeated add-record was, and paste without --into
    // or --top is a usage error.
    const CliResult pasted = cli({"paste", "2", "--into", "3"});
    ASSERT_EQ(pasted.exitCode, 0) << pasted.err.toStdString();
    const QJsonObject copy = QJsonDocument::fromJson(pasted.out.toUtf8()).object();
    EXPECT_EQ(copy.value("id").toInt(), 4);
    EXPECT_EQ(copy.value("comment").toString(), "note");
    EXPECT_TRUE(cli({"paste", "2", "--into", "3"}).err.startsWith("message 6: "));
    EXPECT_EQ(cli({"paste", "2"}).exitCode, 2) << "--into or --top";

    // Dropping onto a record as a child moves nothing; Shelf moved before Books comes first, with
    // its copy under it.
    EXPECT_EQ(cli({"move", "4", "--onto", "2", "--place", "child"}).out, "nothing moved\n") << "onto a record";
    EXPECT_EQ(cli({"move", "3", "--onto", "1", "--place", "before"}).out, "moved\n");
    EXPECT_EQ(tree(), QStringList({"Shelf", "  doc\t" + pdf, "Books", "  doc\t" + pdf}));
    // The tree is Shelf 1, doc 2, Books 3, doc 4; Shelf moved to the end makes Books 1 and Shelf
    // 3, so moving 3 to the end again changes nothing and fails.
    EXPECT_EQ(cli({"move", "1", "--end"}).out, "moved\n");
    EXPECT_EQ(cli({"move", "3", "--end"}).exitCode, 1) << "already the last top-level node";

    // copy-file writes record 2's file under its own name; a second copy is refused unless
    // --overwrite, and a copy into the folder that already holds the file fails without harming
    // it.
    QDir().mkpath(file("out"));
    EXPECT_EQ(cli({"copy-file", "2", file("out")}).out, "copied to " + file("out/doc.pdf") + "\n");
    EXPECT_EQ(cli({"copy-file", "2", file("out")}).exitCode, 1) << "a file of that name: not replaced unasked";
    EXPECT_EQ(cli({"copy-file", "2", file("out"), "--overwrite"}).exitCode, 0);
    const CliResult onItself = cli({"copy-file", "2", file("")});
    EXPECT_EQ(onItself.exitCode, 1);
    EXPECT_EQ(ReadPdfInfo(pdf)[PdfField::Valid], "Y") << "the record's own file is intact";
}

TEST_F(EditCommandsTest, ChecksPrintTheirHitsAndSaveTheirDeletions)
{
    ASSERT_EQ(cli({"paths"}).exitCode, 0);
    // Two records in two categories point at the same file, which is then removed from disk.
    const QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"text"});
    ASSERT_EQ(cli({"add-category", "Books"}).exitCode, 0);
    ASSERT_EQ(cli({"add-record", pdf, "--parent", "1", "--display", "Report"}).exitCode, 0);
    ASSERT_EQ(cli({"add-category", "Shelf"}).exitCode, 0);
    ASSERT_EQ(cli({"add-record", pdf, "--parent", "3", "--display", "Report"}).exitCode, 0);
    QFile::remove(pdf);

    // Mark mode prints one line per hit, id then category then path, only record 2 under Books
    // here, and ends with message 67 and its catalogue text.
    const CliResult marked = cli({"duplicates", "--mode", "mark"});
    EXPECT_EQ(marked.exitCode, 0);
    EXPECT_EQ(marked.out,
              "2\tBooks\t" + pdf + "\nmessage 67: " + MessageCatalogue::find(Msg::DuplicatesMarked)->text + "\n");

    // validate with --action delete and --yes removes both records whose file is missing and
    // reports outcome 68; the tree printed afterwards shows the removal was saved.
    const CliResult validated = cli({"validate", "--action", "delete", "--no-log", "--json", "--yes"});
    ASSERT_EQ(validated.exitCode, 0) << validated.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(validated.out.toUtf8()).object();
    EXPECT_EQ(result.value("outcome").toInt(), 68);
    EXPECT_EQ(result.value("records").toArray().size(), 2);
    EXPECT_EQ(result.value("records").toArray().at(0).toObject().value("action").toString(), "deleted");
    EXPECT_EQ(tree(), QStringList({"Books", "Shelf"})) << "the deletions were saved";
}

}  // namespace
