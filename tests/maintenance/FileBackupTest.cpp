/*
 * Tests copying catalogued PDFs into a folder tree that mirrors the categories, and unpacking
 * archives. BackupAll and BackupSelectedNode ask the ScriptedUi for a target folder, make one
 * folder per category and copy each record's valid file into it, renaming name clashes to "a
 * (2).pdf". Their results carry the message shown, the copies made and the failures with their
 * reasons. The extraction tests cover a folder named after the archive, entries that would land
 * outside the target, files already there and a missing archive.
 */
#include "maintenance/FileBackup.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "maintenance/ArchiveExtraction.h"
#include "support/ArchiveFactory.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // Gives an empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder below a folder, relative to it, sorted.
QStringList contentsOf(const QString& folder)
{
    QStringList found;
    // Hidden entries are included, and the walk descends into subfolders.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // Sorted so that comparisons do not depend on the order the walk returns.
    found.sort();
    return found;
}

class FileBackupTest : public TempHome {
protected:
    // ui is declared before workspace, so it exists when workspace is built.
    FileBackupTest() : workspace(paths(), ui)
    {
        // The folder chooser is expected to start here.
        workspace.options.BackupDirectory = file("start");
        target = file("out/T");
    }

    QString pdf(const QString& relative, const QString& text = QStringLiteral("page"))
    {
        // The parent folders are made before the PDF is written.
        QDir().mkpath(QFileInfo(file(relative)).path());
        return PdfFactory::textPdf(file(relative), {text});
    }

    ScriptedUi ui;
    Workspace workspace;
    QString target;
};

TEST_F(FileBackupTest, TheCategoriesBecomeFoldersWithTheirValidFiles)
{
    Catalogue& c = workspace.catalogue;
    // The spaces around the name are trimmed, making the folder "Books".
    const int books = addCategory(c, Catalogue::TopLevel, " Books ");
    // An empty category still becomes a folder.
    addCategory(c, books, "Empty");
    const int sub = addCategory(c, books, "Sub");
    addRecord(c, sub, "One", pdf("x/one.pdf"));
    addRecord(c, books, "First a", pdf("x/a.pdf", "first"));
    addRecord(c, books, "Second a", pdf("y/a.pdf", "second"));
    // The 200-byte garbage file and the missing file are neither copied nor reported.
    addRecord(c, books, "Broken", PdfFactory::garbage(file("x/broken.pdf"), 200));
    addRecord(c, books, "Missing", file("x/missing.pdf"));
    // A record at the top level gets a folder named after itself.
    addRecord(c, Catalogue::TopLevel, "Loose", pdf("x/loose.pdf"));

    // The two files named a.pdf come from different folders, so the second is stored as "a
    // (2).pdf".
    const QStringList expected = {"Books",           "Books/Empty", "Books/Sub", "Books/Sub/one.pdf",
                                  "Books/a (2).pdf", "Books/a.pdf", "Loose",     "Loose/loose.pdf"};
    // The second run ends with the same listing, so its copies replace the first run's instead of
    // adding "(3)" names.
    for (int run = 0; run < 2; ++run) {  // a second run replaces the first one's copies
        ui.folder(target);
        const BackupResult result = BackupAll(workspace);
        EXPECT_EQ(result.shown, Msg::FilesBackedUp) << "invalid files are neither copied nor reported";
        EXPECT_TRUE(result.failures.empty());
        EXPECT_EQ(contentsOf(target), expected);
    }
    EXPECT_EQ(readAll(target + "/Books/a.pdf"), readAll(file("x/a.pdf")));
    EXPECT_EQ(readAll(target + "/Books/a (2).pdf"), readAll(file("y/a.pdf")));
    EXPECT_EQ(ui.folderStarts.first(), workspace.options.BackupDirectory);
    EXPECT_EQ(ui.messages(), std::vector<int>(2, MessageNumber(Msg::FilesBackedUp))) << "once a run, by the backup";
    const QStringList statuses = ui.statuses();
    EXPECT_EQ(statuses.first(), "Backuping PDF Files...");
    EXPECT_TRUE(statuses.contains("Backuping File (" + target + "/Books/Empty)..."));
    EXPECT_TRUE(statuses.contains("Backuping File (" + file("x/one.pdf") + ")..."));
    EXPECT_EQ(statuses.last(), "Ready");
    EXPECT_EQ(ui.progressTexts().first(), "\n\n     Backuping PDF Files, Please Wait...");
}

TEST_F(FileBackupTest, NamesStayBelowTheTargetAndCatalogedFilesAreNeverReplaced)
{
    Catalogue& c = workspace.catalogue;
    addRecord(c, addCategory(c, Catalogue::TopLevel, ".."), "Up", pdf("x/up.pdf"));
    addRecord(c, addCategory(c, Catalogue::TopLevel, "a/b"), "Deep", pdf("x/deep.pdf"));
    addCategory(c, Catalogue::TopLevel, "   ");
    ui.folder(target);
    EXPECT_EQ(BackupAll(workspace).shown, Msg::FilesBackedUp);
    // ".." becomes "_", the slash in "a/b" becomes "_", and the blank category gets no folder.
    EXPECT_EQ(contentsOf(target), QStringList({"_", "_/up.pdf", "a_b", "a_b/deep.pdf"}));
    // Nothing is written beside T in out, so no name escapes the target.
    EXPECT_EQ(
        contentsOf(file("out")), QStringList({"T"}) + [&] {
            QStringList below;
            for (const QString& entry : contentsOf(target))
                below << "T/" + entry;
            return below;
        }());

    // The target is where the files live: the record's own file stays, and another
    // file of its name is kept beside it.
    Catalogue& d = workspace.catalogue;
    d.clear();
    const int books = addCategory(d, Catalogue::TopLevel, "Books");
    const QString other = pdf("elsewhere/a.pdf", "other");
    const QString own = pdf("lib/Books/a.pdf", "own");
    addRecord(d, books, "Other", other);
    addRecord(d, books, "Own", own);
    const QByteArray otherBytes = readAll(other), ownBytes = readAll(own);
    // lib already holds the Own record's file at Books/a.pdf, so it is left in place and the other
    // a.pdf is stored as "a (2).pdf".
    ui.folder(file("lib"));
    const BackupResult result = BackupAll(workspace);
    EXPECT_EQ(result.shown, Msg::FilesBackedUp);
    EXPECT_EQ(readAll(own), ownBytes);
    EXPECT_EQ(readAll(other), otherBytes);
    EXPECT_EQ(readAll(file("lib/Books/a (2).pdf")), otherBytes);
    // Only the other file is listed as copied.
    EXPECT_EQ(result.copied, QStringList({other + " -> " + file("lib/Books/a (2).pdf")}));
}

TEST_F(FileBackupTest, ASelectedNodeGoesIntoItsOwnFolderAfterItsPassword)
{
    Catalogue& c = workspace.catalogue;
    // Books is locked with the hash of "secret".
    const int books = addCategory(c, Catalogue::TopLevel, "Books", CategoryLock::hash("secret"));
    const int record = addRecord(c, books, " My Report ", pdf("x/report.pdf"));

    // Node -1 means nothing is selected and is refused before anything is asked.
    EXPECT_EQ(BackupSelectedNode(workspace, -1).shown, Msg::ChooseRecordFirst);

    ui.folder(target);
    const BackupResult alone = BackupSelectedNode(workspace, record);
    EXPECT_EQ(alone.shown, Msg::FilesBackedUp);
    // A record on its own gets a folder named after its trimmed display name.
    EXPECT_EQ(contentsOf(target), QStringList({"My Report", "My Report/report.pdf"}));

    ui.password(QStringLiteral("wrong"));
    ui.password(std::nullopt);
    // The wrong password is asked again, and the cancel ends the backup before the folder chooser
    // is opened.
    EXPECT_FALSE(BackupSelectedNode(workspace, books).ran) << "a refused password ends it before the chooser";
    EXPECT_EQ(ui.folderStarts.size(), 1);

    ui.clear();
    ui.password(QStringLiteral("secret"));
    // The password is accepted, but no folder is queued, so the chooser is cancelled and nothing
    // is made or reported.
    EXPECT_FALSE(BackupSelectedNode(workspace, books).ran) << "the chooser was cancelled";
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.statuses().isEmpty());
    EXPECT_FALSE(QDir(target + "/Books").exists());
}

TEST_F(FileBackupTest, FailuresAreListedInsteadOfSuccess)
{
    Catalogue& c = workspace.catalogue;
    addRecord(c, addCategory(c, Catalogue::TopLevel, "Books"), "One", pdf("x/one.pdf"));
    // blocker is a plain file, so blocker/T cannot be made and the backup reports that path as its
    // one failure.
    QFile blocker(file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui.folder(file("blocker/T"));
    const BackupResult result = BackupAll(workspace);
    EXPECT_FALSE(result.shown);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures.front().path, file("blocker/T"));

    // A folder that cannot be made fails its files too, each with its reason.
    QFile clash(file("out/T/Books"));
    QDir().mkpath(file("out/T"));
    ASSERT_TRUE(clash.open(QIODevice::WriteOnly));
    clash.close();
    ui.folder(target);
    const BackupResult blocked = BackupAll(workspace);
    EXPECT_FALSE(blocked.shown);
    ASSERT_EQ(blocked.failures.size(), 2u);
    EXPECT_EQ(blocked.failures[0].path, target + "/Books");
    EXPECT_EQ(blocked.failures[1].path, file("x/one.pdf"));
    EXPECT_FALSE(blocked.failures[1].reason.isEmpty());
}

TEST_F(FileBackupTest, LinksAndFoldersInTheTargetNeverTakeAFile)
{
    Catalogue& c = workspace.catalogue;
    const int books = addCategory(c, Catalogue::TopLevel, "Books");
    // A folder named a.pdf is in the way, so the record's file becomes "a (2).pdf".
    addCategory(c, books, "a.pdf");  // a folder named like the file
    addRecord(c, books, "A", pdf("x/a.pdf"));
    addRecord(c, addCategory(c, Catalogue::TopLevel, "Linked"), "B", pdf("x/b.pdf"));
    QDir().mkpath(target);
    QDir().mkpath(file("outside"));
    // Linked in the target is a symbolic link to outside; the backup fails it and its file rather
    // than writing through it.
    ASSERT_TRUE(QFile::link(file("outside"), target + "/Linked"));
    ui.folder(target);
    const BackupResult result = BackupAll(workspace);
    EXPECT_TRUE(QFile::exists(target + "/Books/a (2).pdf"));
    EXPECT_TRUE(contentsOf(file("outside")).isEmpty()) << "nothing is written through a link";
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].path, target + "/Linked");
    EXPECT_EQ(result.failures[1].path, file("x/b.pdf"));
    EXPECT_FALSE(result.shown);
}

TEST_F(FileBackupTest, AnArchiveUnpacksIntoAFolderOfItsNameKeepingWhatIsThere)
{
    QDir().mkpath(file("D/books"));
    const QString archive =
        ArchiveFactory::zip(file("D/books/manuals.zip"), {{"guide.pdf", "%PDF-1.4 guide"}, {"part/two.txt", "two"}});
    ui.folder(file("E/out"));
    const ExtractionResult done = ExtractArchiveFile(workspace, archive);
    EXPECT_EQ(done.shown, Msg::ArchiveExtracted);
    // The contents go into a folder named after the archive without its extension.
    EXPECT_EQ(contentsOf(file("E/out")),
              QStringList({"manuals", "manuals/guide.pdf", "manuals/part", "manuals/part/two.txt"}));
    // This chooser starts at the home folder, unlike the backup's.
    EXPECT_EQ(ui.folderStarts.first(), QDir::homePath());

    QFile mine(file("E/out/manuals/guide.pdf"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    const QString hostile = ArchiveFactory::zip(file("D/books/manuals2.zip"),
                                                {{"../escape.txt", "x"}, {"/abs.txt", "y"}, {"fine.txt", "z"}});
    QFile::remove(archive);
    ASSERT_TRUE(QFile::rename(hostile, archive));
    const ExtractionResult partial = ExtractArchiveInto(archive, file("E/out"), 1 << 20, ui);
    // Skipped entries leave the success message unshown.
    EXPECT_FALSE(partial.shown);
    EXPECT_EQ(partial.written, QStringList({"fine.txt"}));
    EXPECT_EQ(partial.skipped.size(), 2);
    EXPECT_FALSE(QFile::exists(file("E/escape.txt")));
    EXPECT_FALSE(QFile::exists(file("E/out/escape.txt")));

    const QString again = ArchiveFactory::zip(file("D/books/m3.zip"), {{"guide.pdf", "theirs"}});
    QFile::remove(archive);
    ASSERT_TRUE(QFile::rename(again, archive));
    const ExtractionResult kept = ExtractArchiveInto(archive, file("E/out"), 1 << 20, ui);
    EXPECT_FALSE(kept.shown);
    // An existing file is kept, and the skip gives its reason.
    EXPECT_EQ(kept.skipped, QStringList({"guide.pdf: a file of that name is already there"}));
    EXPECT_EQ(readAll(file("E/out/manuals/guide.pdf")), "mine");

    const ExtractionResult missing = ExtractArchiveInto(file("D/books/gone.zip"), file("E/out"), 1 << 20, ui);
    EXPECT_FALSE(missing.shown);
    // A missing archive leaves no empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(file("E/out/gone"))) << "no folder is left for nothing";

    ui.clear();
    // With no folder queued the chooser is cancelled, so nothing runs and nothing is said.
    EXPECT_FALSE(ExtractArchiveFile(workspace, archive).ran) << "cancelled chooser";
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
