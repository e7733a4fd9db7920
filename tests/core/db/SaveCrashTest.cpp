#include "core/Workspace.h"
#include "core/db/PgConnection.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"
#include "support/ScriptedUi.h"
#include "support/ServerDatabase.h"
#include "support/TempHome.h"

#include <QProcess>
#include <QThread>

#include <random>

#include <signal.h>

namespace {

class SaveCrashTest : public TempHome, public ::testing::WithParamInterface<bool> {
protected:
    // The stored rows' FileID and display name, in FileID order: from the home's file
    // (checked sound first) or from the server.
    std::vector<std::pair<long long, QString>> storedRows()
    {
        std::vector<std::pair<long long, QString>> rows;
        if (server) {
            server->waitForNoClients();  // the killed saver's lock goes with its server process
            PgConnection db;
            db.open(server->address(), QStringLiteral("crash test"), {});
            const PgResult result = db.exec("SELECT FileID, DisplayName FROM QLData ORDER BY FileID");
            for (int i = 0; i < result.rows(); ++i)
                rows.emplace_back(result.integer(i, 0), result.text(i, 1));
            return rows;
        }
        SqlConnection db;
        db.open(paths().databaseFile());
        SqlStatement check(db, "PRAGMA integrity_check");
        EXPECT_TRUE(check.step() && check.text(0) == "ok");
        SqlStatement stored(db, "SELECT FileID, DisplayName FROM QLData ORDER BY FileID");
        while (stored.step())
            rows.emplace_back(stored.integer(0), stored.text(1));
        return rows;
    }

    std::unique_ptr<ServerDatabase> server;
};

INSTANTIATE_TEST_SUITE_P(Backends, SaveCrashTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Server" : "File"; });

// Kills a process that saves catalogues in a loop at random moments after its first save:
// every time, the database must be sound and hold exactly one whole catalogue.
TEST_P(SaveCrashTest, KilledSavesLeaveOneWholeCatalogue)
{
    if (GetParam()) {
        if (!ServerDatabase::available())
            GTEST_SKIP() << "no test server: run the tests through ctest";
        server = std::make_unique<ServerDatabase>();
    }
    {
        ScriptedUi ui;
        Workspace workspace(paths(), ui);
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
    }
    std::mt19937 random(42);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        QProcess saver;
        saver.start(QStringLiteral(QUILLERY_SAVE_LOOP),
                    server ? QStringList{homePath(), server->address()} : QStringList{homePath()});
        ASSERT_TRUE(saver.waitForStarted());
        // However busy the machine, the random moment falls among the saves, after the
        // first or the second one, so that either generation may be the stored one.
        for (int saved = std::uniform_int_distribution<int>(1, 2)(random); saved > 0; --saved) {
            while (!saver.canReadLine())
                ASSERT_TRUE(saver.waitForReadyRead(60000)) << "a save never finished";
            saver.readLine();
        }
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 40)(random));
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        saver.waitForFinished();

        QString generation;
        int count = 0;
        for (const auto& [fileId, name] : storedRows()) {
            ++count;
            ASSERT_EQ(fileId, count);
            const QString tag = name.section(' ', 0, 0);
            if (generation.isEmpty())
                generation = tag;
            ASSERT_EQ(tag, generation) << "rows of two saves mixed";
        }
        ASSERT_EQ(count, generation == "g0" ? 2000 : 2700);
        (generation == "g0" ? sawOld : sawNew)++;
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0) << "the kills fell at different moments of the saves";
}

}  // namespace
