#include "BenchCatalogue.h"
#include "Benchmark.h"
#include "ChildProcess.h"

#include "core/NullUi.h"
#include "core/Workspace.h"
#include "core/db/PgConnection.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>

namespace {

struct Times {
    int nodes = 0;
    double saveMs = 1e99;
    double loadMs = 1e99;
};

// The best of three saves and loads of the same 50,000 nodes, in the home's file or on
// the server.
Times saveAndLoad(const QString& home, const QString& server)
{
    NullUi ui;
    Workspace workspace(AppPaths::atHome(home), ui);
    workspace.store.useServer(server);
    require(workspace.store.lockForWriting() && workspace.store.ConnectCatalogue() == StoreOutcome::Done,
            "opening the catalogue");
    BuildBenchCatalogue(workspace.catalogue);
    workspace.store.markReplaced();
    Times best;
    best.nodes = workspace.catalogue.size();
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        require(workspace.store.SaveAllRecords(false) == StoreOutcome::Done, "saving");
        best.saveMs = std::min(best.saveMs, elapsedMs(timer));
        timer.restart();
        require(workspace.store.LoadRecords() == StoreOutcome::Done, "loading");
        best.loadMs = std::min(best.loadMs, elapsedMs(timer));
        require(workspace.catalogue.size() == best.nodes, "loading every node");
    }
    return best;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    // A durable server (fsync on, as SQLite syncs its saves) on a Unix socket of its own.
    // Its folder sits right in /tmp: the server's unprivileged user must reach it.
    const QString serverDir = QStringLiteral("/tmp/quillery-bench-server-%1").arg(QCoreApplication::applicationPid());
    const QString script = QStringLiteral(QUILLERY_TEST_SERVER_SCRIPT);
    require(RunChild(script, {QStringLiteral("start"), serverDir, QStringLiteral("durable")}).ran(),
            "starting the local PostgreSQL server (scripts/test-server)");
    const auto stop = qScopeGuard([&] { RunChild(script, {QStringLiteral("stop"), serverDir}); });
    {
        PgConnection admin;
        admin.open(QStringLiteral("postgresql://quillery@/postgres?host=%1").arg(serverDir), QStringLiteral("bench"),
                   {});
        admin.exec("CREATE DATABASE bench");
    }
    const Times file = saveAndLoad(workDir + QStringLiteral("/file-home"), {});
    const Times server = saveAndLoad(workDir + QStringLiteral("/server-home"),
                                     QStringLiteral("postgresql://quillery@/bench?host=%1").arg(serverDir));
    out.figure("nodes", server.nodes);
    out.figure("file_save_ms", file.saveMs);
    out.figure("server_save_ms", server.saveMs);
    out.figure("server_save_ratio", server.saveMs / file.saveMs);
    out.figure("file_load_ms", file.loadMs);
    out.figure("server_load_ms", server.loadMs);
    out.figure("server_load_ratio", server.loadMs / file.loadMs);
}

}  // namespace

extern const BenchmarkEntry sharedBenchmark;
const BenchmarkEntry sharedBenchmark{"shared", run};
