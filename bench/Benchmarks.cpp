/*
 * Collects the benchmark entries defined across the benchmark sources into one list whose order is
 * the run order.
 */
#include "Benchmark.h"

extern const BenchmarkEntry saveLoadBenchmark;
extern const BenchmarkEntry infoBenchmark;
extern const BenchmarkEntry importBenchmark;
extern const BenchmarkEntry startupBenchmark;
extern const BenchmarkEntry folderListBenchmark;
extern const BenchmarkEntry duplicatesBenchmark;
extern const BenchmarkEntry validateBenchmark;
extern const BenchmarkEntry backupBenchmark;
extern const BenchmarkEntry pdfToolsBenchmark;
extern const BenchmarkEntry convertBenchmark;
extern const BenchmarkEntry indexBuildBenchmark;
extern const BenchmarkEntry fullTextQueryBenchmark;
extern const BenchmarkEntry searchBenchmark;
extern const BenchmarkEntry cliBenchmark;
extern const BenchmarkEntry ocrBenchmark;
extern const BenchmarkEntry sharedBenchmark;

const std::vector<BenchmarkEntry>& benchmarks()
{
    // Built on the first call, so the entries are copied after static initialisation; a new
    // benchmark needs its extern declaration above and a place in this list.
    static const std::vector<BenchmarkEntry> all = {
        saveLoadBenchmark,   infoBenchmark,          importBenchmark, startupBenchmark,  folderListBenchmark,
        duplicatesBenchmark, validateBenchmark,      backupBenchmark, pdfToolsBenchmark, convertBenchmark,
        indexBuildBenchmark, fullTextQueryBenchmark, searchBenchmark, cliBenchmark,      ocrBenchmark,
        sharedBenchmark};
    return all;
}
