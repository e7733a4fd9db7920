#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QProcess>
#include <QThread>

#include <random>

#include <signal.h>

namespace {

class SaveCrashTest : public TempHome {};

// Kills a process that saves catalogues in a loop at random moments after its first save:
// every time, the database must be sound and hold exactly one whole catalogue.
TEST_F(SaveCrashTest, KilledSavesLeaveOneWholeCatalogue)
{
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
        saver.start(QStringLiteral(QUILLERY_SAVE_LOOP), {homePath()});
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

        SqlConnection db;
        db.open(paths().databaseFile());
        SqlStatement check(db, "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        ASSERT_EQ(check.text(0), "ok");
        SqlStatement rows(db, "SELECT FileID, DisplayName FROM QLData ORDER BY FileID");
        QString generation;
        int count = 0;
        while (rows.step()) {
            ++count;
            ASSERT_EQ(rows.integer(0), count);
            const QString tag = rows.text(1).section(' ', 0, 0);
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
