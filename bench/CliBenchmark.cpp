/*
 * Measures the command-line tool's processor cost against reference commands on the same data. It
 * stores a large catalogue in which every tenth record repeats the path before it. It then times
 * the tool's version, info, tree, duplicates and validate commands, each the best of five runs.
 * The baselines are the sqlite3 shell on the raw table, a PDF info tool on one file, and the
 * duplicate and validation checks run inside this process. Every run must finish with status 0, or
 * the benchmark exits.
 */
#include "Benchmark.h"
#include "ChildProcess.h"
#include "Corpus.h"
#include "LargeHome.h"

#include "core/NullUi.h"
#include "core/Workspace.h"
#include "maintenance/RecordChecks.h"

namespace {

// A check run in this process on the loaded catalogue, as the command runs it: the core
// work without the command line around it.
double checkCpuMs(const AppPaths& paths, const std::function<CheckResult(Workspace&)>& check)
{
    NullUi ui;
    // The CPU reading starts before the workspace is built, so opening the catalogue counts, as it
    // does for the command.
    const double before = CpuMsSoFar();
    Workspace workspace(paths, ui);
    require(workspace.store.OpenForWriting() == StoreOutcome::Done, "opening the catalogue");
    const CheckResult result = check(workspace);
    // -1 when the check did not run, which the caller's require then rejects.
    return result.ran ? CpuMsSoFar() - before : -1;
}

void figurePair(BenchmarkOutput& out, const char* name, const char* baseline, const char* ratio, const ChildCost& ours,
                double theirs)
{
    out.figure(name, ours.cpuMs);
    out.figure(baseline, theirs);
    // Above 1 means the tool used more processor time than the baseline.
    out.figure(ratio, ours.cpuMs / theirs);
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    // Every record its own file but every tenth, which shares the file before it: 5,000
    // records to find by path.
    const Corpus corpus = ensureSmallFiles(benchmarkCorpusRoot(workDir), kLargeCatalogueRecords);
    QStringList files = corpus.files;
    // i = 9, 19, 29, ... take the path of the record before, so records 8 and 9 share one file.
    for (qsizetype i = 9; i < files.size(); i += 10)
        files[i] = files.at(i - 1);
    const AppPaths home = AppPaths::atHome(workDir + QStringLiteral("/cli"));
    require(StoreLargeCatalogue(home, files), "storing the catalogue");
    const QString cli = ProgramBeside("quillery-cli");
    const QStringList atHome{QStringLiteral("--home"), home.home()};
    const QString database = home.databaseFile();
    constexpr int kRuns = 5;

    // Printing the version measures start-up cost alone, against the sqlite3 shell doing the same.
    const ChildCost version = BestOfRuns(kRuns, cli, {QStringLiteral("--version")});
    const ChildCost sqliteVersion =
        BestOfRuns(kRuns, QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("--version")});
    const QString onePdf = corpus.files.first();
    const ChildCost info = BestOfRuns(kRuns, cli, {QStringLiteral("info"), onePdf});
    const ChildCost pdfinfo = BestOfRuns(kRuns, QStringLiteral("/usr/bin/pdfinfo"), {onePdf});
    const ChildCost tree = BestOfRuns(kRuns, cli, atHome + QStringList{QStringLiteral("tree")});
    // Dumping the whole table with sqlite3 is the floor for reading every row, set against tree.
    const ChildCost rawTable =
        BestOfRuns(kRuns, QStringLiteral("/usr/bin/sqlite3"), {database, QStringLiteral("SELECT * FROM QLData")});
    const QStringList duplicatesByPath{QStringLiteral("duplicates"), QStringLiteral("--mode"),
                                       QStringLiteral("mark"),       QStringLiteral("--by"),
                                       QStringLiteral("path"),       QStringLiteral("--json")};
    const ChildCost duplicates = BestOfRuns(kRuns, cli, atHome + duplicatesByPath);
    // A grouped count of upper-cased paths is the SQL form of finding duplicates by path; it is
    // printed without a ratio.
    const ChildCost groupBy =
        BestOfRuns(kRuns, QStringLiteral("/usr/bin/sqlite3"),
                   {database,
                    QStringLiteral("SELECT upper(FilePath), count(*) FROM QLData WHERE CatelogFlg = 0 "
                                   "GROUP BY upper(FilePath) HAVING count(*) > 1")});
    // Name matching is turned off so the in-process check matches the --by path command.
    const double duplicatesCore = checkCpuMs(home, [](Workspace& workspace) {
        DuplicateSettings settings;
        settings.byName = false;
        return FindDuplicateRecords(workspace, settings);
    });
    // The first validation reads every file; the ones measured find them in the cache.
    const QStringList validateArguments{QStringLiteral("validate"), QStringLiteral("--no-log"),
                                        QStringLiteral("--json")};
    // If this run does not finish with status 0, the benchmark stops before measuring.
    require(RunChild(cli, atHome + validateArguments).ran(), "a first validation");
    const ChildCost validate = BestOfRuns(kRuns, cli, atHome + validateArguments);
    const double validateCore = checkCpuMs(home, [](Workspace& workspace) {
        ValidationSettings settings;
        settings.log = false;
        return ValidateRecords(workspace, settings);
    });
    // Checked together after all runs, so a failure does not name which command failed.
    for (const ChildCost& cost : {version, sqliteVersion, info, pdfinfo, tree, rawTable, duplicates, groupBy, validate})
        require(cost.ran(), "running a command to its end");
    require(duplicatesCore > 0 && validateCore > 0, "the checks in this process");

    out.figure("records", kLargeCatalogueRecords);
    figurePair(out, "version_cpu_ms", "sqlite3_version_cpu_ms", "version_ratio", version, sqliteVersion.cpuMs);
    figurePair(out, "info_cpu_ms", "pdfinfo_cpu_ms", "info_ratio", info, pdfinfo.cpuMs);
    figurePair(out, "tree_cpu_ms", "sqlite3_table_cpu_ms", "tree_ratio", tree, rawTable.cpuMs);
    figurePair(out, "duplicates_cpu_ms", "duplicates_core_cpu_ms", "duplicates_ratio", duplicates, duplicatesCore);
    out.figure("sqlite3_group_by_cpu_ms", groupBy.cpuMs);
    figurePair(out, "validate_cpu_ms", "validate_core_cpu_ms", "validate_ratio", validate, validateCore);
}

}  // namespace

extern const BenchmarkEntry cliBenchmark;
const BenchmarkEntry cliBenchmark{"cli", run};
