/*
 * Checks that a home whose catalogue file cannot be used is never saved over, backed up over or
 * restored from badly. Each test builds a fresh home with goodHome, damages it with one entry of
 * damages(), and starts a new Workspace on it. The Workspace is driven by a ScriptedUi, which
 * hands out queued answers and records the message numbers and texts shown. Tests compare SHA-1
 * digests of the files taken before and after the operation. Restores, backup generations, the
 * page-text file, file locks and the writer lock file are covered the same way.
 */
#include "core/CatalogueSession.h"
#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <functional>

#include <unistd.h>

namespace {

// What a home's database files hold, byte for byte.
struct Files {
    // Each field holds a hex digest, or "missing". The defaulted == lets one EXPECT_EQ compare the
    // whole before and after state of both files.
    QByteArray catalogue, backup;
    bool operator==(const Files&) const = default;
};

QByteArray digest(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened yields the literal "missing", which never equals a hex digest,
    // so a vanished file fails the comparison.
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
}

// Writes bytes from offset `at`. With truncate the file is emptied first, so overwrite(f, 0, {},
// true) leaves a 0-byte file. ASSERT_TRUE here returns only from this helper, not from the calling
// test.
void overwrite(const QString& file, qint64 at, const QByteArray& bytes, bool truncate = false)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | (truncate ? QIODevice::Truncate : QIODevice::OpenModeFlag{})));
    f.seek(at);
    f.write(bytes);
}

class DamagedHomeTest : public TempHome {
protected:
    // A home with a good catalogue of three nodes and a good backup copy of it.
    AppPaths goodHome(const QString& name)
    {
        // Each name gives a separate home under the temporary directory, so one test can build
        // many homes without them touching.
        const AppPaths home = AppPaths::atHome(file(name));
        ScriptedUi ui;
        Workspace w(home, ui);
        // Categories Books and Empty plus the record Guide make the three nodes that later tests
        // expect from catalogue.size().
        EXPECT_EQ(w.store.ConnectCatalogue(), StoreOutcome::Done);
        addRecord(w.catalogue, addCategory(w.catalogue, Catalogue::TopLevel, "Books"), "Guide", "/pdf/guide.pdf");
        addCategory(w.catalogue, Catalogue::TopLevel, "Empty");
        EXPECT_EQ(w.store.SaveAllRecords(false), StoreOutcome::Done);
        // After this export the backup file holds a copy that the restore tests expect to load as
        // the same three-node catalogue.
        EXPECT_EQ(w.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Done);
        return home;
    }

    static Files filesOf(const AppPaths& home)
    {
        return {digest(home.databaseFile()), digest(home.databaseBackupFile())};
    }
};

// name feeds SCOPED_TRACE and, with spaces turned to underscores, the home's directory name. apply
// spoils the catalogue file of a good home.
struct Damage {
    const char* name;
    std::function<void(const AppPaths&)> apply;
};

const std::vector<Damage>& damages()
{
    // Built once and shared by every test. front() is the 0-byte case, which tests use when they
    // only need a start that fails to load.
    static const std::vector<Damage> list = {
        {"0-byte catalogue", [](const AppPaths& h) { overwrite(h.databaseFile(), 0, {}, true); }},
        {"foreign SQLite file",
         [](const AppPaths& h) {
             // The old file is removed so the new database is a valid SQLite file that holds only
             // an unrelated table, with no catalogue tables.
             QFile::remove(h.databaseFile());
             SqlConnection db;
             db.open(h.databaseFile(), true);
             db.exec("CREATE TABLE Other (x INTEGER)");
         }},
        {"garbage page", [](const AppPaths& h) { overwrite(h.databaseFile(), 4096, QByteArray(4096, '\x5a')); }},
        {"ParentID that is no number",
         [](const AppPaths& h) {
             SqlConnection db;
             db.open(h.databaseFile());
             // The schema stays readable. SQLite's type affinity keeps 'abc' as text in the
             // column, so only one row's parent link is wrong.
             db.exec("UPDATE QLData SET ParentID = 'abc' WHERE FileID = 2");
         }},
    };
    return list;
}

// Each operation runs on a fresh start of the damaged home, as a person would meet it.
TEST_F(DamagedHomeTest, NoOperationReplacesAGoodCopyWithWhatFailedToLoad)
{
    struct Operation {
        const char* name;
        std::function<void(Workspace&)> run;
    };
    const Operation operations[] = {
        {"exit save", [](Workspace& w) { CloseCatalogue(w); }},
        {"periodic tick", [](Workspace& w) { w.store.backupTick(); }},
        {"backup-db", [](Workspace& w) { (void)w.store.BackupDatabase(); }},
    };
    // Counts homes across both loops: 4 damages × 3 operations give home0 to home11, each started
    // from scratch.
    int home = 0;
    for (const Damage& damage : damages()) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(damage.name) + " / " + operation.name);
            const AppPaths paths = goodHome(QStringLiteral("home%1").arg(home++));
            damage.apply(paths);
            const Files before = filesOf(paths);
            ScriptedUi ui;
            Workspace w(paths, ui);
            // Every damage must fail to load before the operation runs. Otherwise the test would
            // be checking saves of a good catalogue.
            EXPECT_EQ(OpenCatalogue(w), OpenOutcome::NotLoaded);
            operation.run(w);
            EXPECT_EQ(filesOf(paths), before);
            // A leftover .partial beside the backup would show that a backup copy had been started
            // from what failed to load.
            EXPECT_FALSE(QFile::exists(paths.databaseBackupFile() + ".partial"));
        }
    }
}

TEST_F(DamagedHomeTest, ARefusedSaveSaysWhyOnce)
{
    const AppPaths paths = goodHome("home");
    damages().front().apply(paths);
    ScriptedUi ui;
    Workspace w(paths, ui);
    EXPECT_EQ(OpenCatalogue(w), OpenOutcome::NotLoaded);
    EXPECT_EQ(ui.messages(), std::vector<int>{0});
    // ui.clear() below drops this first report, so the checks that follow see only what the ticks
    // and the close add.
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Reason).size(), 1) << "message 0 comes with its reason";
    ui.clear();
    // Two ticks and the close together must show exactly one message (100). A tick that reported
    // its refusal would add more entries.
    w.store.backupTick();
    w.store.backupTick();
    EXPECT_EQ(CloseCatalogue(w), CloseOutcome::NotWhole);
    EXPECT_EQ(ui.messages(), std::vector<int>{100});
}

TEST_F(DamagedHomeTest, RestorePutsAGoodBackBackAndRefusesABadOne)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        const AppPaths paths = goodHome(QString::fromLatin1(damage.name).replace(' ', '_'));
        // Taken before the damage, so after the restore the catalogue file must equal the good
        // backup byte for byte.
        const QByteArray backup = digest(paths.databaseBackupFile());
        damage.apply(paths);
        ScriptedUi ui;
        Workspace w(paths, ui);
        // Queued answer to the restore's question. Without it the restore would have no Yes to
        // proceed on.
        ui.answer(Answer::Yes);
        EXPECT_EQ(w.store.RestoreDatabase(), StoreOutcome::Done);
        EXPECT_EQ(w.catalogue.size(), 3);
        EXPECT_EQ(digest(paths.databaseFile()), backup);
        EXPECT_TRUE(QFile::exists(paths.databaseFile() + ".replaced")) << "the catalogue it replaced is kept";
        w.catalogue.clear();
        // Even after clearing the catalogue in memory, the close saves. A restore makes the home
        // writable again, unlike a load that failed.
        EXPECT_EQ(CloseCatalogue(w), CloseOutcome::Saved) << "a restored catalogue may be saved";
    }

    // A damaged or empty backup never replaces the catalogue.
    for (const QByteArray& bad : {QByteArray(), QByteArray(8192, 'x')}) {
        // Homes are named bad-backup-0 and bad-backup-8192 after the size of the bad backup.
        const AppPaths paths = goodHome(QStringLiteral("bad-backup-%1").arg(bad.size()));
        overwrite(paths.databaseBackupFile(), 0, bad, true);
        const Files before = filesOf(paths);
        ScriptedUi ui;
        Workspace w(paths, ui);
        ui.answer(Answer::Yes);
        EXPECT_EQ(w.store.RestoreDatabase(), StoreOutcome::Failed);
        // Message 16 comes first, then message 0. Both files and the absence of a .partial copy
        // show that nothing was replaced.
        EXPECT_EQ(ui.messages(), std::vector<int>({16, 0}));
        EXPECT_EQ(filesOf(paths), before);
        EXPECT_FALSE(QFile::exists(paths.databaseFile() + ".partial"));
    }
}

TEST_F(DamagedHomeTest, BackupsKeepTwoOlderGenerations)
{
    const AppPaths paths = goodHome("home");
    ScriptedUi ui;
    Workspace w(paths, ui);
    ASSERT_EQ(w.store.ConnectAndLoad(), StoreOutcome::Done);
    // generations starts with the backup that goodHome made. Each round prepends the new one, so
    // after three rounds at(0) is the newest, at(1) the one before, and so on.
    QByteArrayList generations{digest(paths.databaseBackupFile())};
    for (int round = 0; round < 3; ++round) {
        addCategory(w.catalogue, Catalogue::TopLevel, QStringLiteral("round %1").arg(round));
        ASSERT_EQ(w.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Done);
        generations.prepend(digest(paths.databaseBackupFile()));
    }
    EXPECT_EQ(digest(paths.databaseBackupFile() + ".1"), generations.at(1));
    EXPECT_EQ(digest(paths.databaseBackupFile() + ".2"), generations.at(2));
    // at(3), the backup from goodHome, would have been pushed to .3 if three older copies were
    // kept. Its absence caps them at two.
    EXPECT_FALSE(QFile::exists(paths.databaseBackupFile() + ".3"));
}

// A bad newest backup is set aside rather than pushed on over the good generations, and a
// restore uses an older generation only when the person says so, knowing what it holds.
TEST_F(DamagedHomeTest, AnOlderGenerationIsRestoredOnlyWhenAskedFor)
{
    const AppPaths paths = goodHome("home");
    {
        ScriptedUi ui;
        Workspace w(paths, ui);
        ASSERT_EQ(w.store.ConnectAndLoad(), StoreOutcome::Done);
        addCategory(w.catalogue, Catalogue::TopLevel, "Later");
        ASSERT_EQ(w.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Done);
        // Empties the newest backup between two exports, so the second export finds a bad newest
        // copy.
        overwrite(paths.databaseBackupFile(), 0, {}, true);  // the newest backup: 0 bytes
        ASSERT_EQ(w.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Done);
    }
    EXPECT_EQ(QFileInfo(paths.databaseBackupFile() + ".damaged").size(), 0) << "set aside";
    EXPECT_TRUE(QFile::exists(paths.databaseBackupFile() + ".1")) << "the good generation stays where it was";

    // The newest backup is now 8192 bytes of 'x', so a restore has to offer the older generation
    // .1.
    overwrite(paths.databaseBackupFile(), 0, QByteArray(8192, 'x'), true);
    const Files before = filesOf(paths);
    ScriptedUi ui;
    Workspace w(paths, ui);
    ui.answer(Answer::Yes);  // 16
    // Declining the older copy must leave both files as they were.
    ui.answer(Answer::No);   // the older copy
    EXPECT_EQ(w.store.RestoreDatabase(), StoreOutcome::Declined);
    EXPECT_EQ(filesOf(paths), before);
    const QStringList questions = ui.texts(ScriptedUi::Event::Question);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(paths.databaseBackupFile() + ".1")) << questions.first().toStdString();
    // The one question names the older file and how many records it holds, so the person knows
    // what they would get.
    EXPECT_TRUE(questions.first().contains("with 1 records")) << questions.first().toStdString();

    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);
    EXPECT_EQ(w.store.RestoreDatabase(), StoreOutcome::Done);
    EXPECT_EQ(w.catalogue.size(), 3);
    // The catalogue that was on disk before the restore is kept as .replaced.
    EXPECT_EQ(digest(paths.databaseFile() + ".replaced"), before.catalogue);
}

TEST_F(DamagedHomeTest, ACatalogueThisUserMayNotReadIsNotCalledDamaged)
{
    // A root user can read files regardless of permission bits, so the unreadable case cannot be
    // set up.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the administrator may read every file";
    const AppPaths paths = goodHome("home");
    // Clearing every permission bit makes the file exist but unreadable. The load must report it
    // as unreadable, with the path as its reason, not as damaged.
    ASSERT_TRUE(QFile::setPermissions(paths.databaseFile(), QFileDevice::Permissions{}));
    ScriptedUi ui;
    Workspace w(paths, ui);
    EXPECT_EQ(w.store.ConnectAndLoad(), StoreOutcome::Failed);
    EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::CatalogueNotReadable)});
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Reason), QStringList{paths.databaseFile()});
    // Gives the owner read and write again so the file can be used after the test.
    QFile::setPermissions(paths.databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DamagedHomeTest, ALockedCatalogueAtStartIsNotSavedOverAtExit)
{
    const AppPaths paths = goodHome("home");
    const Files before = filesOf(paths);
    ScriptedUi ui;
    Workspace w(paths, ui);
    {
        SqlConnection other;
        other.open(paths.databaseFile());
        // An exclusive SQLite transaction on another connection keeps the open from reading the
        // file until the ROLLBACK.
        other.exec("BEGIN EXCLUSIVE");
        EXPECT_EQ(OpenCatalogue(w), OpenOutcome::NotLoaded);
        other.exec("ROLLBACK");
    }
    EXPECT_TRUE(ui.texts(ScriptedUi::Event::Reason).join(' ').contains("locked")) << "locked, not damaged";
    // A start that could not read the catalogue ends NotWhole, and the files stay as they were.
    EXPECT_EQ(CloseCatalogue(w), CloseOutcome::NotWhole);
    EXPECT_EQ(filesOf(paths), before);
}

TEST_F(DamagedHomeTest, ADamagedPageTextFileNeverBlocksTheCatalogue)
{
    const AppPaths paths = goodHome("home");
    // Fills the page-text file with 8192 bytes that are no SQLite database.
    overwrite(paths.fulltextFile(), 0, QByteArray(8192, '\x13'), true);
    ScriptedUi ui;
    Workspace w(paths, ui);
    EXPECT_EQ(OpenCatalogue(w), OpenOutcome::Loaded);
    EXPECT_EQ(w.catalogue.size(), 3);
    // The catalogue still loads. The page-text file is renewed, with the old one kept as .damaged
    // and the new one holding the PDFIdx_S table.
    EXPECT_TRUE(w.store.pageTextRenewed());
    EXPECT_TRUE(QFile::exists(paths.fulltextFile() + ".damaged"));
    SqlConnection fulltext;
    fulltext.open(paths.fulltextFile());
    EXPECT_EQ(fulltext.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'PDFIdx_S'"), 1);
}

TEST_F(DamagedHomeTest, OneWriterPerHome)
{
    const AppPaths paths = goodHome("home");
    ScriptedUi firstUi, secondUi;
    Workspace first(paths, firstUi), second(paths, secondUi);
    EXPECT_EQ(OpenCatalogue(first), OpenOutcome::Loaded);
    // The second program still loads the catalogue to show it, with one message (101).
    EXPECT_EQ(OpenCatalogue(second), OpenOutcome::Loaded) << "the second still shows the catalogue";
    EXPECT_EQ(secondUi.messages(), std::vector<int>{101});
    const Files before = filesOf(paths);
    addCategory(second.catalogue, Catalogue::TopLevel, "Lost");
    // Saves from the second program are refused, and the close neither writes nor repeats message
    // 101.
    EXPECT_EQ(second.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Refused);
    EXPECT_EQ(CloseCatalogue(second), CloseOutcome::NotWhole);
    EXPECT_EQ(secondUi.messages(), std::vector<int>{101}) << "said once";
    EXPECT_EQ(filesOf(paths), before);
    EXPECT_EQ(CloseCatalogue(first), CloseOutcome::Saved);
}

TEST_F(DamagedHomeTest, TheWriterLockIsTakenEvenWhenTheLoadFails)
{
    const AppPaths paths = goodHome("home");
    damages().front().apply(paths);
    ScriptedUi ui;
    Workspace w(paths, ui);
    EXPECT_EQ(OpenCatalogue(w), OpenOutcome::NotLoaded);
    // tryLock(0) does not wait. It fails because the Workspace took the writer lock even though
    // its load failed.
    QLockFile other(paths.dataDir() + "/quillery.lock");
    EXPECT_FALSE(other.tryLock(0)) << "another writer stays out";
}

TEST_F(DamagedHomeTest, AReplacedCatalogueIsSavedOverAFileThatCannotBeUsed)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        const AppPaths paths = goodHome(QString::fromLatin1(damage.name).replace(' ', '_'));
        const QByteArray goodBackup = digest(paths.databaseBackupFile());
        damage.apply(paths);
        const QByteArray damaged = digest(paths.databaseFile());
        ScriptedUi ui;
        Workspace w(paths, ui);
        EXPECT_EQ(OpenCatalogue(w), OpenOutcome::NotLoaded);
        w.catalogue.clear();
        // Marks the catalogue in memory as a replacement, so the export may write over the file
        // that could not be loaded.
        w.store.markReplaced();
        addCategory(w.catalogue, Catalogue::TopLevel, "Fresh");
        EXPECT_EQ(w.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Done);
        Workspace reread(paths, ui);
        ASSERT_EQ(reread.store.ConnectAndLoad(), StoreOutcome::Done);
        // Read back in a new Workspace, only the Fresh category is there.
        EXPECT_EQ(reread.catalogue.size(), 1);
        // For the three other damages the unusable file must be kept as .damaged and the good
        // backup left untouched.
        if (damage.name != std::string("ParentID that is no number")) {
            EXPECT_EQ(digest(paths.databaseFile() + ".damaged"), damaged) << "the unusable file is kept aside";
            EXPECT_EQ(digest(paths.databaseBackupFile()), goodBackup) << "the good backup stays";
        }
    }
}

TEST_F(DamagedHomeTest, ABusyPageTextFileIsLeftAlone)
{
    const AppPaths paths = goodHome("home");
    const QByteArray pageText = digest(paths.fulltextFile());
    SqlConnection other;
    other.open(paths.fulltextFile());
    // Another connection holds the page-text file busy during the whole open.
    other.exec("BEGIN EXCLUSIVE");
    ScriptedUi ui;
    Workspace w(paths, ui);
    EXPECT_EQ(OpenCatalogue(w), OpenOutcome::Loaded);
    other.exec("ROLLBACK");
    // A busy page-text file is not renewed, not set aside and not changed.
    EXPECT_FALSE(w.store.pageTextRenewed());
    EXPECT_FALSE(QFile::exists(paths.fulltextFile() + ".damaged"));
    EXPECT_EQ(digest(paths.fulltextFile()), pageText);
}

}  // namespace
