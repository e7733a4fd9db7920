#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Prints one "name: value" line per figure.
class BenchmarkOutput {
public:
    void figure(const char* name, double value)
    {
        out_ << name << ": " << QString::number(value, 'f', value < 100 ? 2 : 0) << Qt::endl;
    }

private:
    QTextStream out_{stdout};
};

struct BenchmarkEntry {
    const char* name;
    void (*run)(const QString& workDir, BenchmarkOutput& out);
};

// Every benchmark, in the order bench/run runs them.
const std::vector<BenchmarkEntry>& benchmarks();

// Where the corpus lives between runs: beside the benchmark build, or in the work folder.
inline QString benchmarkCorpusRoot(const QString& workDir)
{
    const QString kept = qEnvironmentVariable("QUILLERY_BENCH_CORPUS");
    return kept.isEmpty() ? workDir : kept;
}

inline double elapsedMs(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A step the benchmark cannot do without (making its corpus): a failure ends the run.
inline void require(bool done, const char* what)
{
    if (!done) {
        fprintf(stderr, "benchmark: %s failed\n", what);
        std::exit(1);
    }
}
