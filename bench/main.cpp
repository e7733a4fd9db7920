/*
 * Runs the benchmarks named on the command line, or every registered one when none is named. Each
 * runs in its own subfolder of a work folder, which is the system temp folder unless --work names
 * another. An unknown name stops the run with status 2 and lists the known names.
 */
#include "Benchmark.h"
#include "core/LocalTimeZone.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

int main(int argc, char* argv[])
{
    SettleLocalTimeZone();
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString work = QDir::tempPath();
    // --work and its value are removed so only names are left; a --work with no value after it
    // stays and is then treated as an unknown name.
    if (const qsizetype at = args.indexOf(QStringLiteral("--work")); at >= 0 && at + 1 < args.size()) {
        work = args.at(at + 1);
        args.remove(at, 2);
    }
    QTextStream err(stderr);
    const auto& all = benchmarks();
    if (args.isEmpty())
        for (const BenchmarkEntry& b : all)
            args << QString::fromLatin1(b.name);
    for (const QString& name : args) {
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const BenchmarkEntry& b) { return name == QLatin1String(b.name); });
        if (it == all.end()) {
            err << "unknown benchmark " << name << "; known:";
            for (const BenchmarkEntry& b : all)
                err << ' ' << b.name;
            err << Qt::endl;
            // Benchmarks named before the unknown one have already run.
            return 2;
        }
        QDir dir(work);
        // The benchmark's folder is work/name, created if missing.
        dir.mkpath(name);
        BenchmarkOutput out;
        it->run(dir.filePath(name), out);
    }
    return 0;
}
