/*
 * Compares a catalogue kept in the home's file with one kept on a local PostgreSQL server. It
 * starts a durable server through a test script and creates a "bench" database there, with a scope
 * guard stopping the server. It then times the best of three saves and loads of the bench
 * catalogue, once per backend. It also times the best of three runs of each bench full-text query
 * over 100,000 stored pages. It reports the times, median ratios and the worst ratio, and requires
 * both backends to return identical hits for every query.
 */
#include "BenchCatalogue.h"
#include "BenchPages.h"
#include "Benchmark.h"
#include "ChildProcess.h"

#include "core/NullUi.h"
#include "core/Workspace.h"
#include "core/db/CatalogueSchema.h"
#include "core/db/PgConnection.h"
#include "core/db/ServerLogin.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "fulltext/FullTextQuery.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The times start at 1e99 so that the first run's values replace them through std::min.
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
    // An empty server address keeps the catalogue in the home's file.
    workspace.store.useServer(server);
    // The writer lock is taken before connecting, and both must succeed.
    require(workspace.store.lockForWriting() && workspace.store.ConnectCatalogue() == StoreOutcome::Done,
            "opening the catalogue");
    BuildBenchCatalogue(workspace.catalogue);
    workspace.store.markReplaced();
    Times best;
    best.nodes = workspace.catalogue.size();
    // The best of three runs of each, so a single slow run does not count.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        require(workspace.store.SaveAllRecords(false) == StoreOutcome::Done, "saving");
        best.saveMs = std::min(best.saveMs, elapsedMs(timer));
        timer.restart();
        require(workspace.store.LoadRecords() == StoreOutcome::Done, "loading");
        best.loadMs = std::min(best.loadMs, elapsedMs(timer));
        // Every load must bring back exactly as many nodes as were built.
        require(workspace.catalogue.size() == best.nodes, "loading every node");
    }
    return best;
}

struct QueryTimes {
    std::vector<double> ms;  // each query's best of three
    // The first run's hits for each query, in query order, used to compare the two backends'
    // answers.
    std::vector<std::vector<PageHit>> hits;
};

// Every bench query over 100,000 stored pages, in the home's page text or on the server.
QueryTimes queries(const QString& home, const QString& server)
{
    const AppPaths paths = AppPaths::atHome(home);
    // The home's files are created before the query connection is opened.
    CatalogueSchema::createFiles(paths);
    std::shared_ptr<ServerLogin> login;
    // A server login is made only for a non-empty address; otherwise the pages stay in the home.
    if (!server.isEmpty())
        login = std::make_shared<ServerLogin>(server, PgConnection::PasswordSource{});
    SqlConnection db;
    SqlQuery query(db, paths, login);
    query.ensureOpen();
    FillBenchPages(db, 100000);
    if (db.onServer())
        db.exec(QStringLiteral("ANALYZE PDFIdx_S"));  // as autovacuum would have by then
    QueryTimes times;
    for (const BenchQuery& q : BenchQueries()) {
        double best = 1e99;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            std::vector<PageHit> hits = FullTextQuery(db, q.indexes, q.keywords, q.blur);
            best = std::min(best, elapsedMs(timer));
            // Only the first run's hits are kept, so hits holds one list per query, in step with
            // ms.
            if (run == 0)
                times.hits.push_back(std::move(hits));
        }
        times.ms.push_back(best);
    }
    return times;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    // A durable server (fsync on, as SQLite syncs its saves) on a Unix socket of its own.
    // Its folder sits right in /tmp: the server's unprivileged user must reach it.
    const QString serverDir = QStringLiteral("/tmp/quillery-bench-server-%1").arg(QCoreApplication::applicationPid());
    // The script path is fixed when the benchmark is built.
    const QString script = QStringLiteral(QUILLERY_TEST_SERVER_SCRIPT);
    require(RunChild(script, {QStringLiteral("start"), serverDir, QStringLiteral("durable")}).ran(),
            "starting the local PostgreSQL server (scripts/test-server)");
    // Stops the server whenever run leaves its scope, after it was started.
    const auto stop = qScopeGuard([&] { RunChild(script, {QStringLiteral("stop"), serverDir}); });
    {
        // The admin connection lives only in this block, so it is out of scope before anything is
        // measured.
        PgConnection admin;
        admin.open(QStringLiteral("postgresql://quillery@/postgres?host=%1").arg(serverDir), QStringLiteral("bench"),
                   {});
        // The database the server home's address names below.
        admin.exec("CREATE DATABASE bench");
    }
    // The empty address keeps this home in its own file.
    const Times file = saveAndLoad(workDir + QStringLiteral("/file-home"), {});
    const Times server = saveAndLoad(workDir + QStringLiteral("/server-home"),
                                     QStringLiteral("postgresql://quillery@/bench?host=%1").arg(serverDir));
    out.figure("nodes", server.nodes);
    out.figure("file_save_ms", file.saveMs);
    out.figure("server_save_ms", server.saveMs);
    // Above 1 when the server is slower than the file.
    out.figure("server_save_ratio", server.saveMs / file.saveMs);
    out.figure("file_load_ms", file.loadMs);
    out.figure("server_load_ms", server.loadMs);
    out.figure("server_load_ratio", server.loadMs / file.loadMs);

    const QueryTimes fileQueries = queries(workDir + QStringLiteral("/file-pages"), {});
    const QueryTimes serverQueries = queries(workDir + QStringLiteral("/server-pages"),
                                             QStringLiteral("postgresql://quillery@/bench?host=%1").arg(serverDir));
    std::vector<double> ratios;
    for (size_t i = 0; i < fileQueries.ms.size(); ++i)
        ratios.push_back(serverQueries.ms[i] / std::max(fileQueries.ms[i], 0.001));
    out.figure("pages", 100000);
    out.figure("file_query_ms", Median(fileQueries.ms));
    out.figure("server_query_ms", Median(serverQueries.ms));
    out.figure("server_query_ratio", Median(ratios));
    out.figure("server_query_worst_ratio", *std::max_element(ratios.begin(), ratios.end()));
    // Compares the query lists in order, each hit with its counterpart.
    const bool identical = fileQueries.hits == serverQueries.hits;
    out.figure("identical", identical ? 1 : 0);
    // The identical figure is written before this check, so it is in the output even when the
    // check fails.
    require(identical, "the server's answers equal the home's");
}

}  // namespace

extern const BenchmarkEntry sharedBenchmark;
const BenchmarkEntry sharedBenchmark{"shared", run};
