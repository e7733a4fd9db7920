#include "core/Workspace.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/ServerDatabase.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class SharedCatalogueCommandsTest : public TempHome {
protected:
    void SetUp() override
    {
        if (!ServerDatabase::available())
            GTEST_SKIP() << "no test server: run the tests through ctest";
        server = std::make_unique<ServerDatabase>();
    }

    CliResult cli(const QStringList& args) { return runCli(homePath(), args); }

    std::unique_ptr<ServerDatabase> server;
};

TEST_F(SharedCatalogueCommandsTest, TheSettingOrTheOptionChoosesTheServerAndAPasswordNeverGoesOnTheCommandLine)
{
    const CliResult withPassword = cli({"--database", "postgresql://team:secret@db.example/pdfs", "tree"});
    EXPECT_EQ(withPassword.exitCode, 2);
    EXPECT_TRUE(withPassword.err.contains("holds a password: put it in ~/.pgpass")) << withPassword.err.toStdString();
    EXPECT_EQ(cli({"settings", "set", "SharedCatalogue", "postgresql://team:secret@db.example/pdfs"}).exitCode, 1);
    EXPECT_EQ(cli({"settings", "set", "SharedCatalogue", "/home/team/data.mdb"}).exitCode, 1);
    EXPECT_EQ(cli({"--database", "postgresql://team@db.example/pdfs?sslpassword=secret", "tree"}).exitCode, 2);

    ASSERT_EQ(cli({"--database", server->address(), "add-category", "Shared"}).exitCode, 0);
    EXPECT_EQ(cli({"tree"}).out, "") << "the home's own file is untouched";
    ASSERT_EQ(cli({"settings", "set", "SharedCatalogue", server->address()}).exitCode, 0);
    EXPECT_EQ(cli({"tree"}).out, "Shared\n");
    EXPECT_EQ(cli({"backup-db"}).out, "database copied to backup generation 0 of " + server->address() + "\n");
    EXPECT_TRUE(cli({"settings"}).out.contains("SharedCatalogue=" + server->address()));
    const QString paths = cli({"paths"}).out;
    EXPECT_TRUE(paths.contains("database: " + server->address() + "\n"));
    EXPECT_TRUE(paths.contains("full text: on the server\n"));
    ASSERT_EQ(cli({"settings", "set", "SharedCatalogue", ""}).exitCode, 0);
    EXPECT_EQ(cli({"tree"}).out, "");
}

TEST_F(SharedCatalogueCommandsTest, APasswordComesFromPgpassOrStandardInput)
{
    ASSERT_EQ(cli({"--database", server->address(), "add-category", "Shared"}).exitCode, 0);
    const QString reader = server->addMember("reader", "reader pw", false);

    const CliResult none = cli({"--database", reader, "tree"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("asks for a password: put it in ~/.pgpass")) << none.err.toStdString();
    EXPECT_EQ(runCli(homePath(), {"--database", reader, "--password-stdin", "tree"}, "reader pw\n").out, "Shared\n");

    QFile pgpass(file("pgpass"));
    ASSERT_TRUE(QDir().mkpath(file(".")) && pgpass.open(QIODevice::WriteOnly));
    pgpass.write("*:*:*:*:reader pw\n");
    pgpass.close();
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", pgpass.fileName().toUtf8());
    const CliResult fromFile = cli({"--database", reader, "tree"});
    qunsetenv("PGPASSFILE");
    EXPECT_EQ(fromFile.out, "Shared\n");
}

TEST_F(SharedCatalogueCommandsTest, AWriteIsRefusedNamingTheProgramThatHoldsTheCatalogue)
{
    ScriptedUi ui;
    Workspace window(AppPaths::atHome(file("window home")), ui);
    window.store.useServer(server->address());
    ASSERT_EQ(window.store.OpenForWriting(), StoreOutcome::Done);

    const CliResult refused = cli({"--database", server->address(), "add-category", "Mine"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("quillery-cli: the catalogue is in use by another Quillery program: "
                                       + QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                       + QStringLiteral(" (process %1) on ").arg(QCoreApplication::applicationPid())))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("holds the shared catalogue " + server->address()));
    EXPECT_EQ(cli({"--database", server->address(), "tree"}).exitCode, 0) << "reading goes on";

    // The indexes are the team's, on the server: any member builds one without waiting for
    // the catalogue's writer, and a member with another home finds its pages.
    ASSERT_TRUE(QDir().mkpath(file("docs")));
    const QString pdf = PdfFactory::textPdf(file("docs/a.pdf"), {"alpha"});
    ASSERT_EQ(cli({"--database", server->address(), "index-save", "docs", "--pdf", pdf}).exitCode, 0);
    ASSERT_EQ(cli({"--database", server->address(), "index-build", "docs"}).exitCode, 0);
    const CliResult found =
        runCli(file("member home"), {"--database", server->address(), "fulltext-search", "alpha", "--index", "docs"});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_TRUE(found.out.contains("a.pdf")) << found.out.toStdString();
    EXPECT_EQ(server->count("SELECT count(*) FROM PDFIdx_S WHERE FoldedContent = ' alpha '"), 1);
}

TEST_F(SharedCatalogueCommandsTest, BackupAndExportSayWhereTheCopyWent)
{
    ASSERT_EQ(cli({"--database", server->address(), "add-category", "Shared"}).exitCode, 0);
    EXPECT_EQ(cli({"--database", server->address(), "backup-db"}).out,
              "database copied to backup generation 0 of " + server->address() + "\n");
    const QString file = homePath() + "/mine.mdb";
    EXPECT_EQ(cli({"--database", server->address(), "export-db", file}).out,
              "catalogue written to " + file + ": 1 nodes, 0 records\n");
    const CliResult again = cli({"--database", server->address(), "export-db", file});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("exists already")) << again.err.toStdString();
}

}  // namespace
