#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "support/CatalogueFixtures.h"
#include "support/CliRunner.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSysInfo>

namespace {

class TreeCommandTest : public TempHome {
protected:
    void saveSmallCatalogue()
    {
        ScriptedUi ui;
        Workspace workspace(paths(), ui);
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        Catalogue& c = workspace.catalogue;
        const int books = addCategory(c, Catalogue::TopLevel, "Books");
        addRecord(c, books, "Manual", "/pdf/manual.pdf");
        addCategory(c, Catalogue::TopLevel, "Empty");
        const int locked = addCategory(c, Catalogue::TopLevel, "Private", CategoryLock::hash("pw"));
        addRecord(c, locked, "Diary", "/pdf/diary.pdf");
        ASSERT_EQ(workspace.store.SaveAllRecords(false), StoreOutcome::Done);
    }
};

TEST_F(TreeCommandTest, PrintsTheCatalogueAsTextAndJson)
{
    saveSmallCatalogue();
    const CliResult plain = runCli(homePath(), {"tree"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // What lies in a locked category stays hidden, as in the window.
    EXPECT_EQ(plain.out, "Books\n  Manual\t/pdf/manual.pdf\nEmpty\nPrivate\tlocked\n");

    const CliResult json = runCli(homePath(), {"tree", "--json"});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonArray nodes = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(nodes.size(), 4);
    const QJsonObject manual = nodes.at(1).toObject();
    EXPECT_EQ(manual.value("id").toInt(), 2);
    EXPECT_EQ(manual.value("level").toInt(), 1);
    EXPECT_EQ(manual.value("parentId").toInt(), 1);
    EXPECT_FALSE(manual.value("isCategory").toBool());
    EXPECT_EQ(manual.value("filePath").toString(), "/pdf/manual.pdf");
    EXPECT_EQ(manual.value("importance").toString(), "Normal");
    EXPECT_FALSE(nodes.at(0).toObject().value("locked").toBool());
    EXPECT_TRUE(nodes.at(3).toObject().value("locked").toBool());
    EXPECT_EQ(nodes.at(3).toObject().keys().size(), 11);
}

TEST_F(TreeCommandTest, BackupAndRestoreTheDatabase)
{
    saveSmallCatalogue();
    const CliResult refused = runCli(homePath(), {"restore-db"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "message 8: Backup file does not exist!\n");

    ASSERT_EQ(runCli(homePath(), {"backup-db"}).exitCode, 0);
    const CliResult unconfirmed = runCli(homePath(), {"restore-db"});
    EXPECT_EQ(unconfirmed.exitCode, 1);
    EXPECT_TRUE(unconfirmed.err.startsWith("message 16: Are you sure to restore backuped database?"));

    const CliResult restored = runCli(homePath(), {"restore-db", "--yes"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(restored.out, "database restored: 5 nodes, 2 records\n");
}

TEST_F(TreeCommandTest, OnlyOneProgramWritesAHomeAndReadersStillRead)
{
    saveSmallCatalogue();
    QLockFile writer(paths().dataDir() + "/quillery.lock");
    ASSERT_TRUE(writer.tryLock(0));
    for (const QStringList& args :
         {QStringList{"import", file(""), "--add"}, QStringList{"backup-db"}, QStringList{"restore-db", "--yes"}}) {
        const CliResult refused = runCli(homePath(), args);
        EXPECT_EQ(refused.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(refused.err,
                  QStringLiteral("quillery-cli: the catalogue is in use by another Quillery program: "
                                 "the lock file %1/quillery.lock is held by process %2 (%3) on %4\n")
                      .arg(paths().dataDir())
                      .arg(QCoreApplication::applicationPid())
                      .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName()));
    }
    EXPECT_EQ(runCli(homePath(), {"tree"}).exitCode, 0);
    writer.unlock();

    // A lock its maker left empty (killed as it made it) is taken over once it is old.
    QFile empty(paths().dataDir() + "/quillery.lock");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    ASSERT_TRUE(empty.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    empty.close();
    // What a copy stopped by a crash left is cleared by the next writer.
    for (const QString& left : {paths().databaseFile() + ".partial", paths().databaseFile() + ".partial-journal"}) {
        QFile partial(left);
        ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    }
    const CliResult taken = runCli(homePath(), {"add-category", "After"});
    EXPECT_EQ(taken.exitCode, 0) << taken.err.toStdString();
    EXPECT_FALSE(QFile::exists(paths().databaseFile() + ".partial"));
    EXPECT_FALSE(QFile::exists(paths().databaseFile() + ".partial-journal"));
}

TEST_F(TreeCommandTest, ADamagedBackupIsNotRestoredAndSaysWhy)
{
    saveSmallCatalogue();
    QFile empty(paths().databaseBackupFile());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const CliResult refused = runCli(homePath(), {"restore-db", "--yes"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("message 0: Database access error!")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("\nreason: the file is empty")) << refused.err.toStdString();
    EXPECT_TRUE(runCli(homePath(), {"tree"}).out.contains("Manual")) << "the catalogue is untouched";
}

TEST_F(TreeCommandTest, MissingDatabaseIsMessage1)
{
    saveSmallCatalogue();
    QFile::remove(paths().databaseFile());
    const CliResult result = runCli(homePath(), {"tree"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "message 1: Database does not exist!\nYou may use [Restore Last Good Database] function to repair it.\n");
}

}  // namespace
