#include "Benchmark.h"

const std::vector<BenchmarkEntry>& benchmarks()
{
    static const std::vector<BenchmarkEntry> all = {};
    return all;
}
