#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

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

inline double elapsedMs(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}
