/*
 * Tests importing a folder tree into the catalogue through ImportFromFolder and through the
 * command line. Each test gets a workspace connected to its own database. The scripted UI supplies
 * the answer to the replace-or-add question and the folder the chooser returns. Only folders with
 * PDFs somewhere below them become categories, and each PDF becomes a record named after the file
 * without its last ".pdf". The tests cover replacing versus adding, declining at each step,
 * cancelling part way, name order, linked folders, names that are not valid text and the names
 * shown for roots.
 */
#include "browse/FolderImport.h"
#include "browse/Drives.h"
#include "core/MessageCatalogue.h"
#include "core/Workspace.h"
#include "support/CatalogueFixtures.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

class FolderImportTest : public TempHome {
protected:
    // The database must connect before any test imports, so the fixture checks it at once.
    FolderImportTest() : workspace(paths(), ui) { EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done); }

    // library/ with a.pdf, Bob's notes.pdf, x.PDF.pdf, sub/deep/c.pdf, empty/ (a text file
    // only) and plain/ (no PDF anywhere below).
    QString makeLibrary()
    {
        const QString root = file("library");
        // empty and plain/inner hold only text files, so neither should become a category.
        for (const char* dir : {"library/sub/deep", "library/empty", "library/plain/inner"})
            QDir().mkpath(file(dir));
        PdfFactory::textPdf(file("library/a.pdf"), {"a"}, {"Title A", "", "", "", "", ""});
        PdfFactory::textPdf(file("library/Bob's notes.pdf"), {"b"});
        PdfFactory::textPdf(file("library/x.PDF.pdf"), {"x"});
        PdfFactory::textPdf(file("library/sub/deep/c.pdf"), {"c"});
        PdfFactory::textFile(file("library/empty/readme.txt"));
        PdfFactory::textFile(file("library/plain/inner/notes.txt"));
        return root;
    }

    QStringList outline() const
    {
        QStringList lines;
        const Catalogue& c = workspace.catalogue;
        for (int i = 0; i < c.size(); ++i)
            lines << QString(c.level(i) * 2, ' ') + c.row(i)[RecordColumn::DisplayName];
        // The lines are sorted, so outline checks which names sit at which depth, not the order of
        // the nodes.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    ScriptedUi ui;
    Workspace workspace;
};

TEST_F(FolderImportTest, NamesFollowTheirRules)
{
    struct Case {
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"D:\\", "D"}, {"D:/", "D"}, {"/", "/"}, {"/home/reader", "reader"}, {"/data/Books/", "Books"}};
    for (const Case& c : cases)
        EXPECT_EQ(RootDisplayName(c.folder), c.name) << c.folder;
    EXPECT_EQ(RootDisplayName(QDir::homePath()), QDir::home().dirName());
    EXPECT_TRUE(LocalRoots().contains(QDir::homePath()));
    EXPECT_TRUE(LocalRoots().contains("/"));
}

TEST_F(FolderImportTest, ReplaceBuildsTheTreeOfFoldersWithPdfs)
{
    const QString root = makeLibrary();
    addRecord(workspace.catalogue, Catalogue::TopLevel, "Old", "/old.pdf");
    // Yes answers the question by replacing, so the old record is dropped.
    ui.answer(Answer::Yes);
    ui.folder(root);
    const ImportOutcome outcome = ImportFromFolder(workspace, Msg::AskReplaceBeforeImport);
    EXPECT_EQ(outcome.kind, ImportOutcome::Imported);
    EXPECT_EQ(outcome.categories, 3);  // library, sub, deep
    EXPECT_EQ(outcome.records, 4);
    // The apostrophe in the file name becomes a space in the display name, and "x.PDF.pdf" loses
    // only its last extension.
    EXPECT_EQ(outline(), QStringList({"      c", "    deep", "  Bob s notes", "  a", "  sub", "  x.PDF", "library"}));

    const Catalogue& c = workspace.catalogue;
    int bob = -1;
    for (int i = 0; i < c.size(); ++i)
        if (c.row(i)[RecordColumn::DisplayName] == "Bob s notes")
            bob = i;
    ASSERT_GE(bob, 0);
    EXPECT_EQ(c.row(bob)[RecordColumn::FilePath], root + "/Bob's notes.pdf") << "the path keeps the apostrophe";
    EXPECT_EQ(c.row(bob)[RecordColumn::Pages], "1");
    EXPECT_EQ(c.row(bob)[RecordColumn::Attribute], "") << "the import leaves the attribute to the next refresh";
    EXPECT_EQ(c.row(bob)[RecordColumn::CommentAsHint], "-1");
    // Row 0 is the library category: it is flagged as a category and has no file path.
    EXPECT_EQ(c.row(0)[RecordColumn::CatelogFlg], "-1");
    EXPECT_EQ(c.row(0)[RecordColumn::FilePath], "");
    EXPECT_EQ(c.row(0)[RecordColumn::Importance], "Normal");
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Counts).last(), "  PDF Total : 4");

    // The database now holds exactly the tree, and its previous content went to the backup.
    Workspace reread(paths(), ui);
    ASSERT_EQ(reread.store.ConnectCatalogue(), StoreOutcome::Done);
    ASSERT_EQ(reread.store.LoadRecords(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(reread.catalogue), storedFields(workspace.catalogue));
    EXPECT_TRUE(QFile::exists(paths().databaseBackupFile()));
}

TEST_F(FolderImportTest, AddKeepsTheCatalogueAndAppendsTheFolder)
{
    const QString root = makeLibrary();
    addCategory(workspace.catalogue, Catalogue::TopLevel, "Existing");
    // No answers the question by adding: the existing category stays first, and sub is appended
    // with what lies below it.
    ui.answer(Answer::No);
    ui.folder(root + "/sub");
    const ImportOutcome outcome = ImportFromFolder(workspace, Msg::AskReplaceBeforeImport);
    EXPECT_EQ(outcome.records, 1);
    EXPECT_EQ(workspace.catalogue.row(0)[RecordColumn::DisplayName], "Existing");
    EXPECT_EQ(outline(), QStringList({"    c", "  deep", "Existing", "sub"}));
}

TEST_F(FolderImportTest, DeclinedImportsChangeNothingOrSaveAsTold)
{
    addCategory(workspace.catalogue, Catalogue::TopLevel, "Kept");
    struct Case {
        const char* name;
        Msg question;
        Answer answer;
        bool folderGiven;
        ImportOutcome::Kind kind;
        bool saved;
    };
    // Cancel at the question stops before the chooser; Yes or No followed by a dismissed chooser
    // gives NoFolder; No to the initial import question imports nothing but still saves, which
    // leaves a backup.
    const Case cases[] = {
        {"Cancel to 22", Msg::AskReplaceBeforeImport, Answer::Cancel, true, ImportOutcome::Declined, false},
        {"chooser cancelled after Yes", Msg::AskReplaceBeforeImport, Answer::Yes, false, ImportOutcome::NoFolder,
         false},
        {"chooser cancelled after No", Msg::AskReplaceBeforeImport, Answer::No, false, ImportOutcome::NoFolder, false},
        {"No to 33", Msg::AskInitialImport, Answer::No, false, ImportOutcome::NothingImported, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backup is removed before each case, so whether it exists afterwards tells whether
        // that case saved.
        QFile::remove(paths().databaseBackupFile());
        ui.answer(c.answer);
        if (c.folderGiven)
            ui.folder(makeLibrary());
        EXPECT_EQ(ImportFromFolder(workspace, c.question).kind, c.kind);
        EXPECT_EQ(workspace.catalogue.size(), 1);
        EXPECT_EQ(QFile::exists(paths().databaseBackupFile()), c.saved);
        if (c.folderGiven) {
            // When the question was cancelled, the queued folder is still waiting, so the chooser
            // answering now shows that it was not asked before.
            EXPECT_FALSE(ui.chooseFolder({}).isEmpty()) << "the chooser was never asked";
        }
    }
}

TEST_F(FolderImportTest, CancelStopsAndKeepsWhatWasImported)
{
    const QString root = makeLibrary();
    ui.answer(Answer::Yes);
    ui.folder(root);
    // cancelAfter(3) makes the import stop part way, after some nodes were already added.
    ui.cancelAfter(3);
    const ImportOutcome outcome = ImportFromFolder(workspace, Msg::AskInitialImport);
    EXPECT_TRUE(outcome.cancelled);
    const Catalogue& c = workspace.catalogue;
    // Ids run 1, 2, 3 with no gap, and reading the database back gives the same number of nodes as
    // the catalogue in memory.
    for (int i = 0; i < c.size(); ++i)
        EXPECT_EQ(c.data(i).Id, i + 1);
    Workspace reread(paths(), ui);
    ASSERT_EQ(reread.store.ConnectCatalogue(), StoreOutcome::Done);
    ASSERT_EQ(reread.store.LoadRecords(), StoreOutcome::Done);
    EXPECT_EQ(reread.catalogue.size(), c.size()) << "what was imported is saved whole";
}

TEST_F(FolderImportTest, EntriesComeInNameOrderAndLinkedFoldersOnce)
{
    QLocale::setDefault(QLocale::c());  // the order must not depend on the locale
    const QString root = file("ordered");
    QDir().mkpath(root + "/c");
    QDir().mkpath(file("elsewhere"));
    // The expected order is case-insensitive and compares numbers by value: "Doc 1", "doc 2", "doc
    // 10".
    for (const char* name : {"doc 2.pdf", "doc 10.pdf", "Doc 1.pdf", "b.pdf", "A.pdf", "c/inner.pdf"})
        PdfFactory::textPdf(root + "/" + name, {"x"});
    PdfFactory::textPdf(file("elsewhere/far.pdf"), {"x"});
    ASSERT_TRUE(QFile::link(root, root + "/c/loop"));               // leads back to the top
    ASSERT_TRUE(QFile::link(file("elsewhere"), root + "/linked"));  // leads out of the tree
    ui.answer(Answer::Yes);
    ui.folder(root);
    const ImportOutcome outcome = ImportFromFolder(workspace, Msg::AskReplaceBeforeImport);
    QStringList lines;
    for (int i = 0; i < workspace.catalogue.size(); ++i)
        lines << QString(workspace.catalogue.level(i) * 2, ' ') + workspace.catalogue.row(i)[RecordColumn::DisplayName];
    // The link leading out of the tree is imported once as a folder with far under it; the loop
    // back to the top is skipped and reported.
    EXPECT_EQ(lines,
              QStringList({"ordered", "  A", "  b", "  c", "    inner", "  Doc 1", "  doc 2", "  doc 10", "  linked",
                           "    far"}));
    ASSERT_EQ(outcome.skipped.size(), 1);
    EXPECT_TRUE(outcome.skipped.first().startsWith(root + "/c/loop")) << outcome.skipped.first().toStdString();
    EXPECT_TRUE(ui.statuses().last().startsWith("1 files or folders could not be imported"));
}

TEST_F(FolderImportTest, NamesThatAreNotTextAreReportedNotLost)
{
    const QString root = file("odd");
    QDir().mkpath(root);
    PdfFactory::textPdf(root + "/fine.pdf", {"x"});
    // A Latin-1 name on a UTF-8 file system.
    const QByteArray odd = QFile::encodeName(root) + "/caf\xe9.pdf";
    // C file calls create the file from a byte name that is not valid text for the file system.
    FILE* raw = fopen(odd.constData(), "w");
    ASSERT_NE(raw, nullptr);
    fputs("%PDF-1.4\n", raw);
    fclose(raw);
    // The import reports the unreadable name on standard error and still exits with 0, with the
    // one valid file imported.
    const CliResult result = runCli(homePath(), {"import", root, "--replace"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "1 categories, 1 records added\n");
    EXPECT_TRUE(result.err.startsWith("skipped: " + root + "/caf")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("not valid text"));
}

TEST_F(FolderImportTest, CommandLineImport)
{
    const QString root = makeLibrary();
    const CliResult replaced = runCli(homePath(), {"import", root, "--replace"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(replaced.out, "3 categories, 4 records added\n");
    const CliResult added = runCli(homePath(), {"import", root + "/sub", "--add"});
    // Replacing gives 3 categories and 4 records and adding gives 2 and 1, so the tree prints 7 +
    // 3 = 10 lines.
    EXPECT_EQ(added.out, "2 categories, 1 records added\n");
    EXPECT_EQ(runCli(homePath(), {"tree"}).out.count('\n'), 10);
    // Without --replace or --add the import command exits with 2.
    EXPECT_EQ(runCli(homePath(), {"import", root}).exitCode, 2);
}

}  // namespace
