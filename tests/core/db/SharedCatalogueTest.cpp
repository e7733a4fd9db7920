/*
 * Runs the same sharing cases against the home's catalogue file and against a catalogue kept on a
 * PostgreSQL server, with each Workspace standing for one program. program() builds those
 * programs: on the file backend they share the home's paths, while on the server each member gets
 * a home of its own pointed at the server with useServer. writerWithBooks opens one of them for
 * writing and saves a small tree. Tests compare such trees across programs through storedFields.
 * ServerCatalogueTest adds cases only a server has: cut and refused connections, schema versions,
 * member rights, advisory locks and backup generations. A plain test checks how SQLite
 * placeholders become numbered server placeholders.
 */
#include "core/Msg.h"
#include "core/Workspace.h"
#include "core/db/ServerLogin.h"
#include "core/db/ServerSchema.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/SqlTransaction.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/ServerDatabase.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

// The same cases for the home's catalogue file and for a catalogue a PostgreSQL server
// keeps for a team: two Workspaces stand for two programs.
namespace {

class SharedCatalogueTest : public TempHome, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        // For the Server parameter a test server is started. GTEST_SKIP in SetUp skips the test
        // body, and server stays null for the File backend.
        if (GetParam() == Backend::Server) {
            if (!ServerDatabase::available())
                GTEST_SKIP() << "no test server: run the tests through ctest";
            server = std::make_unique<ServerDatabase>();
        }
    }

    // Programs share the home's file; on a server each has a home of its own, as the
    // members of a team do.
    std::unique_ptr<Workspace> program(ScriptedUi& ui)
    {
        // On the file backend every program uses paths(), so they compete for the same file and
        // lock.
        if (!server)
            return std::make_unique<Workspace>(paths(), ui);
        // ++members numbers the homes member1, member2, … so no two server programs share a home.
        auto workspace =
            std::make_unique<Workspace>(AppPaths::atHome(file(QStringLiteral("member%1").arg(++members))), ui);
        workspace->store.useServer(server->address());
        return workspace;
    }

    // A writer holding a small tree, saved.
    std::unique_ptr<Workspace> writerWithBooks(ScriptedUi& ui)
    {
        auto writer = program(ui);
        // OpenForWriting makes this program the writer, which other programs opened later must
        // meet.
        EXPECT_EQ(writer->store.OpenForWriting(), StoreOutcome::Done);
        Catalogue& c = writer->catalogue;
        const int books = addCategory(c, Catalogue::TopLevel, "Books");
        // The name holds a tab, quotes, a newline, a backslash and non-ASCII text, and the path
        // holds non-ASCII text. Both backends must store them unchanged for storedFields to match.
        addRecord(c, books, "Straße\tof \"tabs\"\nand\\lines", "/pdf/straße 東京.pdf");
        // The third argument gives the category a stored password string. The reader's check of
        // Locked on node 2 depends on it coming back.
        addCategory(c, books, "Private", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
        EXPECT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Done);
        return writer;
    }

    std::unique_ptr<ServerDatabase> server;
    int members = 0;
};

INSTANTIATE_TEST_SUITE_P(Backends, SharedCatalogueTest, ::testing::Values(Backend::File, Backend::Server),
                         [](const auto& test) { return BackendName(test.param); });

TEST_P(SharedCatalogueTest, WhatOneProgramSavesAnotherLoadsWhole)
{
    ScriptedUi writerUi, readerUi;
    const auto writer = writerWithBooks(writerUi);
    const auto reader = program(readerUi);
    ASSERT_EQ(reader->store.ConnectAndLoad(), StoreOutcome::Done);
    // Every stored field must match, and a reader that only loads gets no message.
    EXPECT_EQ(storedFields(reader->catalogue), storedFields(writer->catalogue));
    EXPECT_TRUE(reader->catalogue.data(2).Locked) << "the password came back";
    EXPECT_EQ(readerUi.messages(), std::vector<int>{});
}

TEST_P(SharedCatalogueTest, ASecondWriterIsRefusedNamingTheHolderAndSeesSavesAfterAReload)
{
    ScriptedUi writerUi, otherUi;
    auto writer = writerWithBooks(writerUi);
    auto other = program(otherUi);
    ASSERT_EQ(other->store.OpenForWriting(), StoreOutcome::Done) << "it loads, to be read";
    // The second program still loads the catalogue to read, but is told once that the catalogue is
    // in use.
    EXPECT_EQ(otherUi.messages(), std::vector<int>{static_cast<int>(Msg::CatalogueInUse)});
    const QStringList reasons = otherUi.texts(ScriptedUi::Event::Reason);
    ASSERT_EQ(reasons.size(), 1);
    // Both Workspaces run in this test process, so the holder named in the reason is this
    // process's pid.
    EXPECT_TRUE(reasons.first().contains(QString::number(QCoreApplication::applicationPid())))
        << reasons.first().toStdString();

    addCategory(other->catalogue, Catalogue::TopLevel, "Mine");
    EXPECT_EQ(other->store.SaveAllRecords(false), StoreOutcome::Refused);
    addCategory(writer->catalogue, Catalogue::TopLevel, "Papers");
    ASSERT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Done);
    // ImportFromDatabase reloads what is stored, so the refused program sees the writer's latest
    // save.
    ASSERT_EQ(other->store.ImportFromDatabase(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(other->catalogue), storedFields(writer->catalogue));

    // Once the writer has ended, the next program writes.
    writer.reset();
    // With both programs gone, the lock is free: the next program writes without a message.
    other.reset();
    ScriptedUi nextUi;
    const auto next = program(nextUi);
    EXPECT_EQ(next->store.OpenForWriting(), StoreOutcome::Done);
    EXPECT_EQ(nextUi.messages(), std::vector<int>{});
    EXPECT_EQ(next->store.SaveAllRecords(false), StoreOutcome::Done);
}

TEST_P(SharedCatalogueTest, ARestorePutsTheBackupBack)
{
    ScriptedUi ui;
    const auto writer = writerWithBooks(ui);
    const QStringList backedUp = storedFields(writer->catalogue);
    ASSERT_EQ(writer->store.BackupDatabase(), StoreOutcome::Done);
    addCategory(writer->catalogue, Catalogue::TopLevel, "Later");
    ASSERT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Done);

    ui.answer(Answer::Yes);
    ASSERT_EQ(writer->store.RestoreDatabase(), StoreOutcome::Done);
    // The restore replaces the catalogue in memory. A fresh reader then shows that the stored
    // catalogue is the backup too.
    EXPECT_EQ(storedFields(writer->catalogue), backedUp);
    ScriptedUi readerUi;
    const auto reader = program(readerUi);
    ASSERT_EQ(reader->store.ConnectAndLoad(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(reader->catalogue), backedUp) << "what is stored is the backup";
}

TEST_P(SharedCatalogueTest, AnExportWritesANewCatalogueFileAndNeverReplacesOne)
{
    ScriptedUi ui;
    const auto writer = writerWithBooks(ui);
    const QString file = homePath() + "/kept.mdb";
    ASSERT_EQ(writer->store.ExportToFile(file), StoreOutcome::Done);

    const AppPaths keeper = AppPaths::atHome(homePath() + "/keeper");
    ASSERT_TRUE(keeper.createHome());
    // Copying the exported file into a new home and loading it checks that the export is a
    // complete catalogue file.
    ASSERT_TRUE(QFile::copy(file, keeper.databaseFile()));
    ScriptedUi keeperUi;
    Workspace alone(keeper, keeperUi);
    ASSERT_EQ(alone.store.ConnectAndLoad(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(alone.catalogue), storedFields(writer->catalogue));

    // A second export to the same path fails with DatabaseError instead of replacing the file.
    ASSERT_EQ(writer->store.ExportToFile(file), StoreOutcome::Failed);
    EXPECT_EQ(ui.messages(), std::vector<int>{static_cast<int>(Msg::DatabaseError)});
}

// What only a server can do to its clients.
class ServerCatalogueTest : public SharedCatalogueTest {};
// Server parameter only. The inherited SetUp starts the server or skips.
INSTANTIATE_TEST_SUITE_P(Backends, ServerCatalogueTest, ::testing::Values(Backend::Server),
                         [](const auto&) { return "Server"; });

TEST_P(ServerCatalogueTest, AWriterCutOffNeverOverwritesWhatAnotherSavedMeanwhile)
{
    ScriptedUi writerUi, otherUi;
    const auto writer = writerWithBooks(writerUi);
    // Dropping every connection frees the writer's lock, so another program can become the writer.
    server->cutConnections();  // the writer's lock goes with its connection

    auto other = program(otherUi);
    ASSERT_EQ(other->store.OpenForWriting(), StoreOutcome::Done);
    EXPECT_EQ(otherUi.messages(), std::vector<int>{}) << "the lock was free";
    addCategory(other->catalogue, Catalogue::TopLevel, "Theirs");
    ASSERT_EQ(other->store.SaveAllRecords(false), StoreOutcome::Done);
    const QStringList theirs = storedFields(other->catalogue);

    addCategory(writer->catalogue, Catalogue::TopLevel, "Mine");
    writerUi.clear();
    // The writer's next save must fail, with a reason naming another program, rather than
    // overwrite the other's save.
    EXPECT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Failed);
    EXPECT_EQ(writerUi.messages(), std::vector<int>{static_cast<int>(Msg::DatabaseError)});
    EXPECT_TRUE(writerUi.texts(ScriptedUi::Event::Reason).join(' ').contains("another program"));

    ScriptedUi readerUi;
    const auto reader = program(readerUi);
    ASSERT_EQ(reader->store.ConnectAndLoad(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(reader->catalogue), theirs);

    // What the refused writer holds can still be kept in a file of its own, and once the
    // other program has ended, a reload makes it the writer again.
    const QStringList mine = storedFields(writer->catalogue);
    // The refused writer can still export its own catalogue to a new file.
    EXPECT_EQ(writer->store.ExportToFile(homePath() + "/mine.mdb"), StoreOutcome::Done);
    other.reset();
    // Once the other program is gone, the reload gives the writer the stored catalogue and the
    // writer role back, and its next save succeeds.
    ASSERT_EQ(writer->store.ImportFromDatabase(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(writer->catalogue), theirs);
    addCategory(writer->catalogue, Catalogue::TopLevel, "Mine again");
    EXPECT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Done);
    SqlConnection kept;
    kept.open(homePath() + "/mine.mdb");
    // The export's row count must equal the number of entries storedFields gave for the refused
    // catalogue, including its 'Mine' row.
    EXPECT_EQ(kept.scalar("SELECT count(*) FROM QLData"), mine.size());
    EXPECT_EQ(kept.scalar("SELECT count(*) FROM QLData WHERE DisplayName = 'Mine'"), 1)
        << "the export holds the refused catalogue";
}

TEST_P(ServerCatalogueTest, ARefusedSaveLetsTheLockGoForTheOthers)
{
    ScriptedUi writerUi, otherUi, thirdUi;
    const auto writer = writerWithBooks(writerUi);
    server->cutConnections();
    auto other = program(otherUi);
    ASSERT_EQ(other->store.OpenForWriting(), StoreOutcome::Done);
    ASSERT_EQ(other->store.SaveAllRecords(false), StoreOutcome::Done);
    other.reset();
    // The writer takes its lock back on a new connection, then finds its catalogue stale.
    EXPECT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Failed);

    const auto third = program(thirdUi);
    ASSERT_EQ(third->store.OpenForWriting(), StoreOutcome::Done);
    // A third program takes the lock without a message, so the failed save did not keep the lock
    // it had taken back.
    EXPECT_EQ(thirdUi.messages(), std::vector<int>{}) << "the refused writer holds nothing";
}

TEST_P(ServerCatalogueTest, TablesOfANewerProgramAreNeitherReadNorWritten)
{
    ScriptedUi writerUi;
    const auto writer = writerWithBooks(writerUi);
    // The stored schema version is set above what this program knows.
    server->run("UPDATE QLSchema SET Version = 99");
    addCategory(writer->catalogue, Catalogue::TopLevel, "Old program's");
    writerUi.clear();
    EXPECT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Failed);
    EXPECT_TRUE(writerUi.texts(ScriptedUi::Event::Reason).join(' ').contains("made by a newer Quillery"));

    ScriptedUi laterUi;
    const auto later = program(laterUi);
    EXPECT_EQ(later->store.OpenForWriting(), StoreOutcome::Failed);
    EXPECT_TRUE(laterUi.texts(ScriptedUi::Event::Reason).join(' ').contains("made by a newer Quillery"));
    // The later program's OpenForWriting failed, so its save is refused without reaching the
    // server.
    EXPECT_EQ(later->store.SaveAllRecords(false), StoreOutcome::Refused);
}

TEST_P(ServerCatalogueTest, AMemberWithoutTheRightToMakeTablesReadsAndWrites)
{
    ScriptedUi ownerUi;
    // The owner's tables exist before CREATE is revoked, so the member never needs to make any.
    writerWithBooks(ownerUi).reset();  // the owner made the tables
    const QString address = server->addMember("member", "member pw", true);
    // With CREATE revoked from PUBLIC, the member may use the tables but not make new ones.
    server->run("REVOKE CREATE ON SCHEMA public FROM PUBLIC");

    ScriptedUi memberUi;
    memberUi.password("member pw");  // asked once, and kept for the reconnections of the run
    auto member = std::make_unique<Workspace>(AppPaths::atHome(file("member")), memberUi);
    member->store.useServer(address);
    ASSERT_EQ(member->store.OpenForWriting(), StoreOutcome::Done);
    addCategory(member->catalogue, Catalogue::TopLevel, "Member's");
    EXPECT_EQ(member->store.SaveAllRecords(false), StoreOutcome::Done);
    EXPECT_EQ(member->store.BackupDatabase(), StoreOutcome::Done);
    EXPECT_EQ(memberUi.messages(), std::vector<int>{});
    // One password prompt covers opening, saving and backing up.
    EXPECT_EQ(memberUi.passwordModes.size(), 1U);

    // While the server is out of reach saves fail; once it is back, the writer's lock and
    // its password are still its own.
    server->refuseConnections(true);
    // While the server refuses connections the save fails. After that the same Workspace
    // reconnects, saves and is not asked for the password again.
    EXPECT_EQ(member->store.SaveAllRecords(false), StoreOutcome::Failed);
    server->refuseConnections(false);
    EXPECT_EQ(member->store.SaveAllRecords(false), StoreOutcome::Done);
    EXPECT_EQ(memberUi.passwordModes.size(), 1U);
    ScriptedUi otherUi;
    const auto other = program(otherUi);
    ASSERT_EQ(other->store.OpenForWriting(), StoreOutcome::Done);
    // Another program is still told the catalogue is in use, so the writer lock stayed with the
    // member.
    EXPECT_EQ(otherUi.messages(), std::vector<int>{static_cast<int>(Msg::CatalogueInUse)});
}

// A member with a password of their own and a connection for the full-text indexes.
struct Member {
    // The password is queued before useServer, so the first connection finds it. query uses the
    // workspace's serverLogin, so the page-text connection shares that login and its password.
    Member(const QString& home, const QString& address, const QString& password) : workspace(AppPaths::atHome(home), ui)
    {
        ui.password(password);
        workspace.store.useServer(address);
        query = std::make_unique<SqlQuery>(pages, workspace.paths, workspace.store.serverLogin());
    }

    // ui must stay declared before workspace, and pages before query. Members are built in
    // declaration order, and workspace and query hold on to the earlier ones.
    ScriptedUi ui;
    Workspace workspace;
    SqlConnection pages;
    std::unique_ptr<SqlQuery> query;
};

// The full-text tables come with their own version, made apart from the catalogue's: a
// catalogue made before them, or by a member who may make nothing, goes on being used.
TEST_P(ServerCatalogueTest, FullTextTablesAreMadeByAnOwnerAndAMemberWhoMayNotIsToldWhy)
{
    ScriptedUi ownerUi;
    writerWithBooks(ownerUi).reset();
    Member member(file("member"), server->addMember("member", "member pw", true), "member pw");
    ASSERT_EQ(member.workspace.store.ConnectAndLoad(), StoreOutcome::Done);
    // The member may not make tables, so the dialog connection fails with a reason that says why.
    EXPECT_FALSE(OpenDialogConnection(*member.query, member.workspace.paths, member.ui));
    EXPECT_TRUE(member.ui.texts(ScriptedUi::Event::Reason)
                    .join(' ')
                    .contains("the tables of the shared catalogue's full-text indexes could not be made"))
        << member.ui.texts(ScriptedUi::Event::Reason).join(' ').toStdString();
    // PostgreSQL folds unquoted names to lower case, so PDFIdx_S is looked up as pdfidx_s. None
    // may exist after the failure.
    EXPECT_EQ(server->count("SELECT count(*) FROM pg_tables WHERE tablename = 'pdfidx_s'"), 0) << "nothing half made";

    // An owner's program makes them; a member given the rights reaches them with the
    // password typed once for the catalogue.
    {
        SqlConnection ownerPages;
        SqlQuery ownerQuery(ownerPages, paths(), std::make_shared<ServerLogin>(server->address(), nullptr));
        // An owner's connection makes the full-text tables when it first opens.
        ASSERT_NO_THROW(ownerQuery.ensureOpen());
    }
    Member later(file("later"), server->addMember("later", "later pw", true), "later pw");
    ASSERT_EQ(later.workspace.store.ConnectAndLoad(), StoreOutcome::Done);
    EXPECT_TRUE(OpenDialogConnection(*later.query, later.workspace.paths, later.ui));
    EXPECT_EQ(later.pages.scalar("SELECT count(*) FROM PDFIdx_S"), 0);
    // The later member reaches the full-text tables with the single password typed for the
    // catalogue.
    EXPECT_EQ(later.ui.passwordModes.size(), 1U);
    // The full-text tables carry their own version, so the catalogue's QLSchema version stays 1.
    EXPECT_EQ(server->count("SELECT Version FROM QLSchema"), 1) << "the catalogue's tables are as they were";
}

// Every change of the page text on a server holds the page-text lock until it ends, so
// builds of many members write one file at a time.
TEST_P(ServerCatalogueTest, PageTextChangesHoldTheirLockUntilTheyEnd)
{
    SqlConnection pages;
    SqlQuery query(pages, paths(), std::make_shared<ServerLogin>(server->address(), nullptr));
    ASSERT_NO_THROW(query.ensureOpen());
    // PostgreSQL puts the two int keys of an advisory lock in classid and objid. The casts compare
    // them as numbers, and the database filter ignores locks held in other databases.
    const QString held =
        QStringLiteral(
            "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND classid::bigint = %1"
            " AND objid::bigint = %2 AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")
            .arg(ServerSchema::kLockSpace)
            .arg(ServerSchema::kPageTextLock);
    {
        SqlTransaction change(pages);
        // The transaction alone holds the page-text lock. The commit releases it.
        EXPECT_EQ(server->count(held), 1);
        change.commit();
    }
    EXPECT_EQ(server->count(held), 0);
}

TEST_P(ServerCatalogueTest, AWriterCutOffWhileNobodyElseSavedTakesItsLockBack)
{
    ScriptedUi writerUi;
    const auto writer = writerWithBooks(writerUi);
    server->cutConnections();
    addCategory(writer->catalogue, Catalogue::TopLevel, "After the cut");
    // After the cut nobody else has taken the lock, so the writer's save takes the lock back and
    // succeeds.
    ASSERT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Done);

    ScriptedUi otherUi;
    const auto other = program(otherUi);
    ASSERT_EQ(other->store.OpenForWriting(), StoreOutcome::Done);
    // A later program is told the catalogue is in use and loads what the writer saved after the
    // cut.
    EXPECT_EQ(otherUi.messages(), std::vector<int>{static_cast<int>(Msg::CatalogueInUse)});
    EXPECT_EQ(storedFields(other->catalogue), storedFields(writer->catalogue));
}

TEST_P(ServerCatalogueTest, ThreeGenerationsAreKeptAndABrokenNewestOneIsPassedOverOnlyWhenAsked)
{
    ScriptedUi ui;
    const auto writer = writerWithBooks(ui);
    std::vector<QStringList> saved;
    // Each round saves and backs up. saved[i] is the catalogue after round i, so generation 0
    // holds saved[3] and generation 1 holds saved[2].
    for (const char* name : {"One", "Two", "Three", "Four"}) {
        addCategory(writer->catalogue, Catalogue::TopLevel, name);
        ASSERT_EQ(writer->store.SaveAllRecords(false), StoreOutcome::Done);
        ASSERT_EQ(writer->store.BackupDatabase(), StoreOutcome::Done);
        saved.push_back(storedFields(writer->catalogue));
    }
    // The newest copy no longer builds a tree.
    server->run("UPDATE QLBackup SET ParentID = 99 WHERE Generation = 0 AND FileID = 2");

    ui.clear();
    ui.answer(Answer::Yes);  // restore?
    ui.answer(Answer::No);   // the older copy instead?
    // The restore asks once whether to use the older copy, naming generations 0 and 1 with the
    // server's address. Declining ends the restore with nothing restored.
    EXPECT_EQ(writer->store.RestoreDatabase(), StoreOutcome::Declined);
    const QStringList questions = ui.texts(ScriptedUi::Event::Question);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains("copy (generation 0 on postgresql://")) << questions.first().toStdString();
    EXPECT_TRUE(questions.first().contains("(generation 1 on postgresql://")) << questions.first().toStdString();

    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);
    ASSERT_EQ(writer->store.RestoreDatabase(), StoreOutcome::Done);
    // With both answers Yes, generation 1, which is saved[2], is restored.
    EXPECT_EQ(storedFields(writer->catalogue), saved[2]);

    // Generation 2 is the third newest; a fourth is not kept.
    ui.answer(Answer::Yes);
    // Generations 0 and 1 are removed from both tables, so generation 2 (saved[1]) is newest. It
    // is sound, so one Yes is enough.
    server->run("DELETE FROM QLBackup WHERE Generation IN (0, 1)");
    server->run("DELETE FROM QLBackupInfo WHERE Generation IN (0, 1)");
    ASSERT_EQ(writer->store.RestoreDatabase(), StoreOutcome::Done);
    EXPECT_EQ(storedFields(writer->catalogue), saved[1]);

    // Every catalogue a restore replaced is kept.
    EXPECT_EQ(server->count("SELECT count(DISTINCT Generation) FROM QLBackup WHERE Generation < 0"), 2);
    // Each catalogue a restore replaced is kept under a negative generation. -1 holds the
    // catalogue replaced by the first restore (saved[3]), and -2 the one replaced by the second
    // (saved[2]).
    EXPECT_EQ(server->count("SELECT count(*) FROM QLBackup WHERE Generation = -1"), saved[3].size());
    EXPECT_EQ(server->count("SELECT count(*) FROM QLBackup WHERE Generation = -2"), saved[2].size());
    EXPECT_EQ(writer->store.BackupDatabase(), StoreOutcome::Done) << "kept catalogues never stop a backup";
}

TEST(ServerPlaceholdersTest, NumbersInOrderKeepsGivenNumbersAndLeavesQuotedTextAlone)
{
    struct Case {
        const char* sqlite;
        const char* server;
    };
    // ? becomes the next number after the highest so far, and ?N keeps N. In "?2, ?, ?1, ?" that
    // gives $2, $3, $1, $4. Text in single quotes, double-quoted names and -- comments stay
    // unchanged.
    for (const Case& c : {
             Case{"SELECT a FROM t WHERE b = ? AND c IN (?, ?)", "SELECT a FROM t WHERE b = $1 AND c IN ($2, $3)"},
             Case{"WHERE x = ?1 OR y = ?1 LIMIT ?2", "WHERE x = $1 OR y = $1 LIMIT $2"},
             Case{"WHERE o IN ('why?', 'it''s ?') AND p = ?", "WHERE o IN ('why?', 'it''s ?') AND p = $1"},
             Case{"VALUES (?, 'Straße?', ?)", "VALUES ($1, 'Straße?', $2)"},
             Case{"WHERE a = ?2 AND b = ? AND c = ?1 AND d = ?", "WHERE a = $2 AND b = $3 AND c = $1 AND d = $4"},
             Case{"SELECT \"it's?\" -- isn't it?\nFROM t WHERE a = ?",
                  "SELECT \"it's?\" -- isn't it?\nFROM t WHERE a = $1"},
         })
        EXPECT_EQ(ServerPlaceholders(QString::fromUtf8(c.sqlite)), QByteArray(c.server)) << c.sqlite;
}

}  // namespace
