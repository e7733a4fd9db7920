/*
 * Times the store's full save and load of a generated bench catalogue, then a plain save of the
 * same rows, and reports the node count, the three times and their ratio. The workspace must
 * connect its catalogue before the catalogue is built and saved. The plain save runs last, on its
 * own connection to the same database file, so it rewrites the table the store has just saved and
 * loaded.
 */
#include "BenchCatalogue.h"
#include "Benchmark.h"

#include "core/NullUi.h"
#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"

namespace {

// The best plain way to write the same rows: one insert prepared once, every row in one
// transaction.
double plainSaveMs(Workspace& workspace)
{
    // A connection of its own, separate from the store's, opened before the timer starts so
    // opening the file is not counted.
    SqlConnection db;
    db.open(workspace.paths.databaseFile());
    QElapsedTimer timer;
    timer.start();
    // The delete and every insert share one transaction, so the rows are not committed one
    // statement at a time.
    db.exec(QStringLiteral("BEGIN"));
    // The table is emptied inside the timed transaction, so the measured work is a full rewrite of
    // every row.
    SqlStatement(db, QStringLiteral("DELETE FROM QLData")).execute();
    const Catalogue& c = workspace.catalogue;
    SqlStatement insert(
        db, QStringLiteral("INSERT INTO QLData VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
    for (int k = 0; k < c.size(); ++k) {
        // Reset before binding again, so the one prepared statement is reused for each row.
        insert.reset();
        const int parent = c.parentOf(k);
        // Stored ids are one above the catalogue index: the node at index 4 is written as 5, and a
        // parent at index 2 as 3.
        insert.bindAll({k + 1, c.isCategory(k), false, c.level(k), parent + 1, c.row(k)[RecordColumn::DisplayName],
                        c.row(k)[RecordColumn::FilePath], QString(), c.row(k)[RecordColumn::Comment], 1, QString(),
                        QStringLiteral(" ")});
        insert.execute();
    }
    db.exec(QStringLiteral("COMMIT"));
    return elapsedMs(timer);
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    NullUi ui;
    Workspace workspace(AppPaths::atHome(workDir), ui);
    // Any failing step returns before a figure is written.
    if (workspace.store.ConnectCatalogue() != StoreOutcome::Done)
        return;
    BuildBenchCatalogue(workspace.catalogue);
    const int nodes = workspace.catalogue.size();

    QElapsedTimer timer;
    timer.start();
    if (workspace.store.SaveAllRecords(true) != StoreOutcome::Done)
        return;
    const double saveMs = elapsedMs(timer);

    timer.restart();
    if (workspace.store.LoadRecords() != StoreOutcome::Done)
        return;
    const double loadMs = elapsedMs(timer);

    // Runs after the store's load, over the table the store just wrote.
    const double plainMs = plainSaveMs(workspace);
    out.figure("nodes", nodes);
    out.figure("save_ms", saveMs);
    out.figure("load_ms", loadMs);
    out.figure("plain_save_ms", plainMs);
    // Above 1 when the store saves faster; a plain save of 200 ms against 50 ms gives 4.
    out.figure("save_speedup", plainMs / saveMs);
}

}  // namespace

extern const BenchmarkEntry saveLoadBenchmark;
const BenchmarkEntry saveLoadBenchmark{"save-load", run};
