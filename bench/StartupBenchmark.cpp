#include "Benchmark.h"
#include "ChildProcess.h"
#include "Corpus.h"
#include "LargeHome.h"

#include <QFile>
#include <QProcess>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

struct Startup {
    double ms = -1;              // from the start of the process to its window shown and listed
    double rssMb = -1;           // the most memory it held until then
    double refreshedMs = -1;     // until every record's information was in
    double refreshedRssMb = -1;  // the most memory it held until then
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
    quillery.start(ProgramBeside("quillery"), {});
    Startup startup;
    QByteArray said;
    while ((startup.ms < 0 || startup.refreshedMs < 0) && quillery.waitForReadyRead(120000)) {
        said += quillery.readAllStandardOutput();
        if (startup.ms < 0 && said.contains("shown")) {
            startup.ms = elapsedMs(timer);
            startup.rssMb = peakRssMb(quillery.processId());
        }
        if (startup.refreshedMs < 0 && said.contains("refreshed")) {
            startup.refreshedMs = elapsedMs(timer);
            startup.refreshedRssMb = peakRssMb(quillery.processId());
        }
    }
    quillery.kill();
    quillery.waitForFinished();
    return startup;
}

// The plainest reading of what the start-up reads: the catalogue table in one query, and
// one look at each record's file.
double plainReadingMs(const AppPaths& home)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_stmt* rows = nullptr;
    const bool opened =
        sqlite3_open_v2(QFile::encodeName(home.databaseFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT * FROM QLData", -1, &rows, nullptr) == SQLITE_OK;
    int looked = 0;
    while (opened && sqlite3_step(rows) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(rows); ++column)
            sqlite3_column_text(rows, column);
        struct stat facts {};
        constexpr int kFilePathColumn = 6;  // FileID, CatelogFlg, CommentAsHint, Level, ParentID, DisplayName
        if (const auto* path = reinterpret_cast<const char*>(sqlite3_column_text(rows, kFilePathColumn)); path && *path)
            looked += ::stat(path, &facts) == 0 ? 1 : 0;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return opened && looked > 0 ? elapsedMs(timer) : -1;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    // Every record its own file, as in a real library.
    const Corpus corpus = ensureSmallFiles(benchmarkCorpusRoot(workDir), kLargeCatalogueRecords);
    const AppPaths home = AppPaths::atHome(workDir + QStringLiteral("/startup"));
    if (!StoreLargeCatalogue(home, corpus.files)) {
        QTextStream(stderr) << "startup: the catalogue could not be stored\n";
        return;
    }
    // The first start reads every file (the information cache is new); the next ones find
    // the files unchanged.
    QFile::remove(home.infoCacheFile());
    const Startup cold = startUp(home.home());
    const Startup warm = startUp(home.home());
    const double plain = plainReadingMs(home);
    if (plain < 0 || cold.refreshedMs < 0 || warm.refreshedMs < 0) {
        QTextStream(stderr) << "startup: the program did not run to the end, or the catalogue could not be read\n";
        return;
    }
    out.figure("records", kLargeCatalogueRecords);
    out.figure("files", corpus.files.size());
    out.figure("startup_ms", warm.ms);
    out.figure("refresh_done_ms", warm.refreshedMs);
    out.figure("startup_rss_mb", warm.rssMb);
    out.figure("refreshed_rss_mb", warm.refreshedRssMb);
    out.figure("cold_startup_ms", cold.ms);
    out.figure("cold_refresh_done_ms", cold.refreshedMs);
    out.figure("cold_refresh_files_per_s", corpus.files.size() * 1000.0 / (cold.refreshedMs - cold.ms));
    out.figure("plain_reading_ms", plain);
    out.figure("refresh_ratio", warm.refreshedMs / plain);
}

}  // namespace

extern const BenchmarkEntry startupBenchmark;
const BenchmarkEntry startupBenchmark{"startup", run};
