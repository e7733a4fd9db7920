#include "Benchmark.h"
#include "Corpus.h"

#include "core/NullUi.h"
#include "core/Workspace.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// 50,000 records in 500 categories, pointing at the corpus files in turn.
bool storeCatalogue(const AppPaths& home, const QStringList& files)
{
    NullUi ui;
    Workspace workspace(home, ui);
    if (workspace.store.ConnectCatalogue() != StoreOutcome::Done)
        return false;
    Catalogue& catalogue = workspace.catalogue;
    catalogue.beginBulkChange();
    for (int c = 0; c < 500; ++c) {
        const NewNode category = MakeNode(true, QStringLiteral("Category %1").arg(c));
        const int parent = catalogue.appendNode(Catalogue::TopLevel, category.data, category.row);
        for (int r = 0; r < 100; ++r) {
            const QString& file = files.at((c * 100 + r) % files.size());
            const NewNode record = MakeNode(false, QStringLiteral("Record %1").arg(r), file);
            catalogue.appendNode(parent, record.data, record.row);
        }
    }
    catalogue.endBulkChange();
    return workspace.store.SaveAllRecords(false) == StoreOutcome::Done;
}

QString program(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// From the start of the process to its window shown and listed; the program is then
// stopped without its exit save.
double startupMs(const QString& home)
{
    QProcess quillery;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLERY_HOME"), home);
    environment.insert(QStringLiteral("QUILLERY_ANNOUNCE_SHOWN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    quillery.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    quillery.start(program("quillery"), {});
    bool shown = false;
    while (!shown && quillery.waitForReadyRead(120000))
        shown = quillery.readAllStandardOutput().contains("shown");
    const double ms = elapsedMs(timer);
    quillery.kill();
    quillery.waitForFinished();
    return shown ? ms : -1;
}

double treeMs(const QString& home)
{
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    cli.start(program("quillery-cli"), {QStringLiteral("--home"), home, QStringLiteral("tree")});
    const bool finished = cli.waitForFinished(120000) && cli.exitCode() == 0;
    return finished ? elapsedMs(timer) : -1;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    const AppPaths home = AppPaths::atHome(workDir + QStringLiteral("/startup"));
    if (!storeCatalogue(home, corpus.files)) {
        QTextStream(stderr) << "startup: the catalogue could not be stored\n";
        return;
    }
    treeMs(home.home());  // the files' information is in the page cache for both
    const double tree = treeMs(home.home());
    const double startup = startupMs(home.home());
    if (tree < 0 || startup < 0) {
        QTextStream(stderr) << "startup: the program or quillery-cli did not run to the end\n";
        return;
    }
    out.figure("records", 50000);
    out.figure("startup_ms", startup);
    out.figure("tree_ms", tree);
    out.figure("startup_ratio", startup / tree);
}

}  // namespace

extern const BenchmarkEntry startupBenchmark;
const BenchmarkEntry startupBenchmark{"startup", run};
