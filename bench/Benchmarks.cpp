#include "Benchmark.h"

extern const BenchmarkEntry saveLoadBenchmark;
extern const BenchmarkEntry infoBenchmark;

const std::vector<BenchmarkEntry>& benchmarks()
{
    static const std::vector<BenchmarkEntry> all = {saveLoadBenchmark, infoBenchmark};
    return all;
}
