#include "Benchmark.h"
#include "Corpus.h"

#include "core/NullUi.h"
#include "core/Workspace.h"

#include <QCoreApplication>
#include <QFile>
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

struct Startup {
    double ms = -1;           // from the start of the process to its window shown and listed
    double rssMb = -1;        // the most memory it held until then
    double refreshedMs = -1;  // until every record's information was in
};

double peakRssMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// The program is stopped once shown, without its exit save.
Startup startUp(const QString& home)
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
    Startup startup;
    QByteArray said;
    while ((startup.ms < 0 || startup.refreshedMs < 0) && quillery.waitForReadyRead(120000)) {
        said += quillery.readAllStandardOutput();
        if (startup.ms < 0 && said.contains("shown")) {
            startup.ms = elapsedMs(timer);
            startup.rssMb = peakRssMb(quillery.processId());
        }
        if (startup.refreshedMs < 0 && said.contains("refreshed"))
            startup.refreshedMs = elapsedMs(timer);
    }
    quillery.kill();
    quillery.waitForFinished();
    return startup;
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
    // The first start reads every file (the information cache is new); the next ones find
    // the files unchanged.
    QFile::remove(home.infoCacheFile());
    const Startup cold = startUp(home.home());
    const Startup warm = startUp(home.home());
    const double tree = treeMs(home.home());
    if (tree < 0 || cold.refreshedMs < 0 || warm.refreshedMs < 0) {
        QTextStream(stderr) << "startup: the program or quillery-cli did not run to the end\n";
        return;
    }
    out.figure("records", 50000);
    out.figure("files", corpus.files.size());
    out.figure("startup_ms", warm.ms);
    out.figure("refresh_done_ms", warm.refreshedMs);
    out.figure("startup_rss_mb", warm.rssMb);
    out.figure("cold_startup_ms", cold.ms);
    out.figure("cold_refresh_done_ms", cold.refreshedMs);
    out.figure("cold_refresh_files_per_s", corpus.files.size() * 1000.0 / (cold.refreshedMs - cold.ms));
    out.figure("tree_ms", tree);
    out.figure("startup_ratio", warm.ms / tree);
}

}  // namespace

extern const BenchmarkEntry startupBenchmark;
const BenchmarkEntry startupBenchmark{"startup", run};
