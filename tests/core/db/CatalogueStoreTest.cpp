/*
 * Exercises CatalogueStore through a Workspace built in a temporary home, with a ScriptedUi that
 * records messages, statuses and progress and answers questions on cue. The fixture connects the
 * store first, so every test starts with the database and page-text files created. Tests edit the
 * in-memory Catalogue, then save, load, export, restore or import. They read the SQLite files back
 * through connections of their own, or seed those files directly with odd rows, triggers or older
 * schemas. Most tests also check which message numbers were shown and that the busy depth returns
 * to zero.
 */
#include "core/MessageCatalogue.h"
#include "core/Workspace.h"
#include "core/db/CatalogueSchema.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"
#include "fulltext/IndexedFiles.h"
#include "fulltext/OcrLanguages.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QFile>

namespace {

class CatalogueStoreTest : public TempHome {
protected:
    // The third argument runs on each load that reads PDF information; here it only counts those
    // loads.
    CatalogueStoreTest() : workspace(paths(), ui, [this](Catalogue&, Ui&) { ++refreshed; })
    {
        // Every test depends on this connection, which on a first run creates both files.
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
    }

    Catalogue& catalogue() { return workspace.catalogue; }

    // Replaces the page-text file with one an older version wrote, then connects again.
    void connectWithOldPageText(const char* sql)
    {
        // The store's connection is closed first so the page-text file can be removed and rebuilt
        // underneath it.
        workspace.store.closeForExit();
        QFile::remove(paths().fulltextFile());
        {
            SqlConnection old;
            old.open(paths().fulltextFile(), true);
            old.exec(sql);
        }
        // Reconnecting is what meets the older page-text file, so the upgrade runs here.
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
    }
    CatalogueStore& store() { return workspace.store; }

    // Reads the stored table with a connection of its own.
    QStringList storedRows(const QString& file)
    {
        SqlConnection db;
        db.open(file);
        SqlStatement s(
            db, "SELECT FileID, CatelogFlg, ParentID, DisplayName, FilePath, RefFile, Pwd FROM QLData ORDER BY FileID");
        QStringList rows;
        while (s.step())
            rows << QStringList{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), "[" + s.text(6) + "]"}
                        .join('|');
        return rows;
    }
    QStringList storedRows() { return storedRows(paths().databaseFile()); }

    // Replaces the whole table. Each row's four values fill ?1 to ?4 in order, and the remaining
    // columns get fixed values.
    void insertRows(const QList<QVariantList>& rows)
    {
        SqlConnection db;
        db.open(paths().databaseFile());
        db.exec("DELETE FROM QLData");
        for (const QVariantList& r : rows) {
            SqlStatement s(db, "INSERT INTO QLData VALUES (?1, ?2, 0, 0, ?3, ?4, '', '', '', 1, '', '')");
            s.bindAll(r);
            s.execute();
        }
    }

    void buildSmallTree()
    {
        const int books = addCategory(catalogue(), Catalogue::TopLevel, "Books");
        addRecord(catalogue(), books, "Manual", "/pdf/manual.pdf");
        // The last argument is stored as the category's password value.
        const int locked = addCategory(catalogue(), books, "Private", "$argon2id$v=19$x");
        addRecord(catalogue(), locked, "Diary", "/pdf/diary.pdf");
    }

    ScriptedUi ui;
    int refreshed = 0;  // loads that read the PDF information
    Workspace workspace;
};

TEST_F(CatalogueStoreTest, SaveThenLoadGivesBackTheSameTree)
{
    // A fixed seed makes the 400-node catalogue the same on every run.
    std::mt19937 random(7);
    fillRandomCatalogue(catalogue(), 400, random);
    const QStringList before = storedFields(catalogue());
    ASSERT_EQ(store().SaveAllRecords(false), StoreOutcome::Done);
    // Clearing first means the load alone must rebuild everything that storedFields compares.
    catalogue().clear();
    ASSERT_EQ(store().LoadRecords(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(catalogue()), before);
    EXPECT_TRUE(ui.messages().empty());
    // A depth of zero means every busy state raised during save and load was lowered again.
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(CatalogueStoreTest, CategoriesStoreNoFileAndRecordsOneBlankPassword)
{
    buildSmallTree();
    // Node 0 is the Books category; its stray path and reference must not reach the table.
    catalogue().setCell(0, RecordColumn::FilePath, "stray path");
    catalogue().setCell(0, RecordColumn::RefFile, "stray ref");
    ASSERT_EQ(store().SaveAllRecords(false), StoreOutcome::Done);
    // FileIDs follow node order from 1; CatelogFlg is -1 for categories and 0 for records;
    // ParentID is 0 at top level and otherwise the parent's FileID, so Diary has 3, which is
    // Private. Categories store an empty password and records a single space.
    EXPECT_EQ(storedRows(),
              QStringList({"1|-1|0|Books|||[]", "2|0|1|Manual|/pdf/manual.pdf||[ ]",
                           "3|-1|1|Private|||[$argon2id$v=19$x]", "4|0|3|Diary|/pdf/diary.pdf||[ ]"}));
    ASSERT_EQ(store().LoadRecords(), StoreOutcome::Done);
    // Node 1 is the Manual record and node 2 is the Private category.
    EXPECT_FALSE(catalogue().data(1).Locked);
    EXPECT_TRUE(catalogue().data(2).Locked) << "a category with a password is locked at every load";
}

TEST_F(CatalogueStoreTest, LoadReportsItsProgressAndEndsReady)
{
    buildSmallTree();
    ASSERT_EQ(store().SaveAllRecords(false), StoreOutcome::Done);
    ui.clear();
    ASSERT_EQ(store().LoadRecords(), StoreOutcome::Done);
    // One load reads PDF information once, not once per record.
    EXPECT_EQ(refreshed, 1);
    // Each record gets its own status line with its path, and the list ends with "Ready".
    EXPECT_EQ(ui.statuses(),
              QStringList({"Clearing PDF Records...", "Orginizing PDF Records...",
                           "Loading Record Information (/pdf/manual.pdf)...",
                           "Loading Record Information (/pdf/diary.pdf)...", "Ready"}));
    EXPECT_EQ(ui.progressTexts(),
              QStringList({"Loading Data, Please Wait...", "Loading Record Information:\n\n/pdf/manual.pdf",
                           "Loading Record Information:\n\n/pdf/diary.pdf"}));
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Title).last(), "Quillery V2.0");
    EXPECT_EQ(ui.texts(ScriptedUi::Event::SplashCounter).last(), "2");
}

// loaded is how many nodes the catalogue holds after the failed load. Rows before the bad one
// stay, except in the last case, where nothing loads although the first row is sound.
TEST_F(CatalogueStoreTest, BadTablesLoadUpToTheFaultAndShowMessage0)
{
    struct Case {
        const char* name;
        QList<QVariantList> rows;  // FileID, CatelogFlg, ParentID, DisplayName
        int loaded;
    };
    const Case cases[] = {
        {"child before parent", {{1, -1, 0, "A"}, {2, 0, 3, "child"}, {3, -1, 0, "B"}}, 1},
        {"FileID beyond the row count", {{1, -1, 0, "A"}, {9, 0, 1, "far"}}, 1},
        {"ParentID beyond the row count", {{1, -1, 0, "A"}, {2, 0, 7, "orphan"}}, 1},
        {"negative ParentID", {{1, -1, -4, "A"}}, 0},
        {"ParentID that is no number", {{1, -1, 0, "A"}, {2, 0, "abc", "x"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        insertRows(c.rows);
        ui.clear();
        EXPECT_EQ(store().LoadRecords(), StoreOutcome::Failed);
        // Whatever the fault, exactly one message is shown, number 0.
        EXPECT_EQ(ui.messages(), std::vector<int>{0});
        EXPECT_EQ(catalogue().size(), c.loaded);
        EXPECT_EQ(ui.busyDepth(), 0);
    }
    // A record, not only a category, is accepted as a parent.
    insertRows({{1, 0, 0, "record"}, {2, 0, 1, "child"}});
    EXPECT_EQ(store().LoadRecords(), StoreOutcome::Done) << "a record may hold nodes";
    EXPECT_EQ(catalogue().parentOf(1), 0);
}

TEST_F(CatalogueStoreTest, RowsOutOfTreeOrderLoadIntoTheirPlaces)
{
    // Children come after other categories' subtrees; siblings keep the table's order.
    insertRows({{1, -1, 0, "A"},
                {2, -1, 0, "B"},
                {3, 0, 1, "a1"},
                {4, 0, 2, "b1"},
                {5, -1, 1, "A2"},
                {6, 0, 5, "a2x"},
                {7, 0, 1, "a3"}});
    ASSERT_EQ(store().LoadRecords(), StoreOutcome::Done);
    QStringList names;
    for (int node = 0; node < catalogue().size(); ++node)
        names << QString(catalogue().level(node), '.') + catalogue().row(node)[RecordColumn::DisplayName];
    EXPECT_EQ(names, QStringList({"A", ".a1", ".A2", "..a2x", ".a3", "B", ".b1"}));
}

TEST_F(CatalogueStoreTest, AnUnknownRankReadsAsNormal)
{
    insertRows({{1, -1, 0, "A"}, {2, 0, 1, "B"}, {3, 0, 1, "C"}});
    SqlConnection db;
    db.open(paths().databaseFile());
    // NULL, an out-of-range number and text must all read as rank 1, shown as "Normal".
    db.exec("UPDATE QLData SET Rank = NULL WHERE FileID = 1; UPDATE QLData SET Rank = 7 WHERE FileID = 2;"
            "UPDATE QLData SET Rank = 'High' WHERE FileID = 3");
    ASSERT_EQ(store().LoadRecords(), StoreOutcome::Done);
    for (int node = 0; node < 3; ++node) {
        EXPECT_EQ(catalogue().data(node).Rank, 1) << node;
        EXPECT_EQ(catalogue().row(node)[RecordColumn::Importance], "Normal") << node;
    }
}

TEST_F(CatalogueStoreTest, ExportAsksAboutTheBackupCopy)
{
    buildSmallTree();
    ASSERT_EQ(store().SaveAllRecords(false), StoreOutcome::Done);
    const QStringList stored = storedRows();
    addRecord(catalogue(), 0, "New", "/pdf/new.pdf");

    // Cancel on the backup question (message 3) ends the export as Declined, with no table write
    // and no backup file.
    ui.answer(Answer::Cancel);
    EXPECT_EQ(store().ExportToDatabase(ExportMode::Interactive, true), StoreOutcome::Declined);
    EXPECT_EQ(storedRows(), stored) << "Cancel writes nothing";
    EXPECT_FALSE(QFile::exists(paths().databaseBackupFile()));

    // No skips the backup but still saves, so the table grows from 4 to 5 rows.
    ui.answer(Answer::No);
    EXPECT_EQ(store().ExportToDatabase(ExportMode::Interactive, true), StoreOutcome::Done);
    EXPECT_EQ(storedRows().size(), 5);
    EXPECT_FALSE(QFile::exists(paths().databaseBackupFile())) << "No saves without touching the backup";

    addRecord(catalogue(), 0, "Newer", "/pdf/newer.pdf");
    ui.clear();
    ui.answer(Answer::Yes);
    EXPECT_EQ(store().ExportToDatabase(ExportMode::Interactive, true), StoreOutcome::Done);
    // Yes shows the question (3) and then the backup notice (4).
    EXPECT_EQ(ui.messages(), std::vector<int>({3, 4}));
    EXPECT_EQ(storedRows(paths().databaseBackupFile()).size(), 5) << "the backup holds the catalogue before the save";
    EXPECT_EQ(storedRows().size(), 6);

    ui.clear();
    // The periodic backup copies the current 6 rows without any question or notice.
    store().backupTick();
    EXPECT_TRUE(ui.messages().empty()) << "the periodic backup asks and tells nothing";
    EXPECT_EQ(storedRows(paths().databaseBackupFile()).size(), 6);
}

TEST_F(CatalogueStoreTest, AFailedSaveLeavesThePreviousCatalogueWhole)
{
    buildSmallTree();
    ASSERT_EQ(store().SaveAllRecords(false), StoreOutcome::Done);
    const QStringList stored = storedRows();
    {
        SqlConnection db;
        db.open(paths().databaseFile());
        // The trigger aborts only the insert of the 'boom' row.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON QLData WHEN NEW.DisplayName = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // 'boom' is the 13th of 20 new records (i == 12), so the failure arrives partway through the
    // save.
    for (int i = 0; i < 20; ++i)
        addRecord(catalogue(), 0, i == 12 ? "boom" : QStringLiteral("extra %1").arg(i), "/pdf/x.pdf");
    ui.clear();
    EXPECT_EQ(store().ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Failed);
    // The failed silent export shows message 0 twice, and the stored rows still equal the earlier
    // save.
    EXPECT_EQ(ui.messages(), std::vector<int>({0, 0}));
    EXPECT_EQ(storedRows(), stored);
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(CatalogueStoreTest, RestorePutsTheBackupBack)
{
    ui.clear();
    // With no backup file yet, restore fails with message 8.
    EXPECT_EQ(store().RestoreDatabase(), StoreOutcome::Failed);
    EXPECT_EQ(ui.messages(), std::vector<int>{8});

    buildSmallTree();
    ui.answer(Answer::Yes);
    // The backup is taken before the first write, so it holds the empty stored catalogue.
    ASSERT_EQ(store().ExportToDatabase(ExportMode::Interactive, false),
              StoreOutcome::Done);  // backup of the empty catalogue
    ASSERT_EQ(storedRows().size(), 4);

    ui.answer(Answer::No);
    // No to the restore question keeps the 4 stored rows.
    EXPECT_EQ(store().RestoreDatabase(), StoreOutcome::Declined);
    EXPECT_EQ(storedRows().size(), 4);

    // A damaged catalogue file is exactly when the backup is needed.
    QFile damaged(paths().databaseFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of 'x' overwrite the catalogue file.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    ui.clear();
    ui.answer(Answer::Yes);
    EXPECT_EQ(store().RestoreDatabase(), StoreOutcome::Done);
    // Message 16 is the restore question. Because the backup was empty, both the catalogue and the
    // table end up empty.
    EXPECT_EQ(ui.messages(), std::vector<int>{16});
    EXPECT_TRUE(catalogue().isEmpty());
    EXPECT_TRUE(storedRows().isEmpty());
    EXPECT_EQ(ui.statuses().first(), "Restoring Database...");
}

TEST_F(CatalogueStoreTest, ImportDiscardsUnsavedEdits)
{
    buildSmallTree();
    ASSERT_EQ(store().SaveAllRecords(false), StoreOutcome::Done);
    // Node 0 is removed and a record added without saving; import must drop both changes.
    catalogue().removeNode(0);
    addRecord(catalogue(), Catalogue::TopLevel, "unsaved", "/pdf/u.pdf");
    EXPECT_EQ(store().ImportFromDatabase(), StoreOutcome::Done);
    EXPECT_EQ(catalogue().size(), 4);
    EXPECT_EQ(catalogue().row(0)[RecordColumn::DisplayName], "Books");
    // Import leaves the CatalogueBusy flag lowered.
    EXPECT_FALSE(workspace.CatalogueBusy.isRaised());
}

TEST_F(CatalogueStoreTest, MissingDatabaseFileIsMessage1)
{
    ASSERT_TRUE(QFile::remove(paths().databaseFile()));
    // This second workspace is built without a load callback.
    Workspace other(paths(), ui);
    ui.clear();
    EXPECT_EQ(other.store.ConnectCatalogue(), StoreOutcome::Failed);
    EXPECT_EQ(other.store.ImportFromDatabase(), StoreOutcome::Failed);
    EXPECT_EQ(other.store.ExportToDatabase(ExportMode::Silent, false), StoreOutcome::Failed);
    // Connect, import and export each fail with message 1.
    EXPECT_EQ(ui.messages(), std::vector<int>({1, 1, 1}));
    EXPECT_FALSE(QFile::exists(paths().databaseFile()))
        << "a missing database is never created behind the person's back";
}

TEST_F(CatalogueStoreTest, FirstRunCreatesBothFilesWithTheirTablesAndVersions)
{
    SqlConnection db;
    db.open(paths().databaseFile());
    // The catalogue file is at user_version 1 and the page-text file at
    // CatalogueSchema::fulltextVersion.
    EXPECT_EQ(db.scalar("PRAGMA user_version"), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_schema WHERE name IN ('QLData', 'PDFIdx_M', 'PDFIdx_D')"), 3);
    SqlConnection fulltext;
    fulltext.open(paths().fulltextFile());
    EXPECT_EQ(fulltext.scalar("PRAGMA user_version"), CatalogueSchema::fulltextVersion);
    EXPECT_EQ(fulltext.scalar("SELECT count(*) FROM sqlite_schema WHERE name IN ('PDFIdx_S', 'PDFIdx_S_Text', "
                              "'PDFIdx_F')"),
              3);
    // Statements that name the page table work on the catalogue's connection.
    SqlQuery query(db, paths());
    // Attaching the page-text file as "fulltext" lets the unqualified PDFIdx_S in the statement
    // below reach it through the catalogue's connection.
    db.attach(paths().fulltextFile(), "fulltext");
    EXPECT_EQ(
        ExecSql(query, "INSERT INTO PDFIdx_S VALUES (?1, ?2, ?3, ?4)", "INSERT", {"IDX", "/a.pdf", " text ", 1}, ui),
        0);
    EXPECT_EQ(fulltext.scalar("SELECT count(*) FROM PDFIdx_S"), 1);
    // A MATCH on 'tex' finds the page holding " text ", so the keyword index is filled as rows are
    // inserted.
    EXPECT_EQ(fulltext.scalar("SELECT count(*) FROM PDFIdx_S_Text WHERE PDFIdx_S_Text MATCH 'tex'"), 1);
}

// Pages stored before the keyword index existed are found through it after the upgrade,
// folded as searches fold.
TEST_F(CatalogueStoreTest, AnOlderPageTextFileGetsItsKeywordIndexFilled)
{
    // A version-1 file with only PDFIdx_S and one page row; the keyword index does not exist yet.
    connectWithOldPageText(
        "CREATE TABLE PDFIdx_S (IndexNm TEXT NOT NULL, FileNm TEXT, PageContent TEXT, PageIdx INTEGER);"
        "INSERT INTO PDFIdx_S VALUES ('IDX', '/a.pdf', ' Ünïcode STRASSE page ', 1);"
        "PRAGMA user_version = 1;");
    // The store records that the page text was refolded so the person can be told.
    EXPECT_TRUE(workspace.store.pageTextRefolded()) << "the person is told";
    SqlConnection fulltext;
    fulltext.open(paths().fulltextFile());
    EXPECT_EQ(fulltext.scalar("PRAGMA user_version"), CatalogueSchema::fulltextVersion);
    // The query is lowercase while the stored page has "Ünïcode" and "STRASSE", so a match shows
    // the filled index folds case.
    EXPECT_EQ(fulltext.scalar(
                  "SELECT count(*) FROM PDFIdx_S_Text WHERE PDFIdx_S_Text MATCH '\"ünï\" AND \"ode\" AND \"sse\"'"),
              1);
}

// Files stamped before outcomes were kept: one with stored pages is indexed, one without
// has no text; how many pages each has is not known, so turning OCR on reads both again.
TEST_F(CatalogueStoreTest, FilesStampedBeforeOutcomesWereKeptAreReadAgainWhenOcrIsTurnedOn)
{
    // At version 3, PDFIdx_F lists two files, and only /typed.pdf has a page in PDFIdx_S.
    connectWithOldPageText(
        "CREATE TABLE PDFIdx_S (IndexNm TEXT NOT NULL, FileNm TEXT, PageContent TEXT, PageIdx INTEGER);"
        "CREATE TABLE PDFIdx_F (IndexNm TEXT NOT NULL, FileNm TEXT NOT NULL, FileSize INTEGER,"
        " Modified INTEGER, PRIMARY KEY (IndexNm, FileNm));"
        "INSERT INTO PDFIdx_S VALUES ('IDX', '/typed.pdf', ' words ', 1);"
        "INSERT INTO PDFIdx_F VALUES ('IDX', '/typed.pdf', 10, 20), ('IDX', '/scan.pdf', 30, 40);"
        "PRAGMA user_version = 3;");
    SqlConnection db;
    db.open(paths().databaseFile());
    db.attach(paths().fulltextFile(), "fulltext");
    QStringList described;
    for (const IndexedFile& file : IndexedFilesOf(db, "IDX"))
        described << file.path + ": " + file.description();
    // A file with a stored page reads as "indexed" and one without as "no text"; /scan.pdf comes
    // first.
    EXPECT_EQ(described, QStringList({"/scan.pdf: no text", "/typed.pdf: indexed"}));
    // The upgrade by itself marks no file for reading again.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM PDFIdx_F WHERE FileSize IS NULL"), 0) << "nothing read again yet";
    StoreOcrLanguages(db, "IDX", "eng");
    // Storing OCR languages for the index sets FileSize to NULL for both files, so both are read
    // again.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM PDFIdx_F WHERE FileSize IS NULL"), 2);
}

}  // namespace
