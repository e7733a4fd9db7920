#include "Benchmark.h"

extern const BenchmarkEntry saveLoadBenchmark;

const std::vector<BenchmarkEntry>& benchmarks()
{
    static const std::vector<BenchmarkEntry> all = {saveLoadBenchmark};
    return all;
}
