#include "Benchmark.h"
#include "Corpus.h"

#include "core/Catalogue.h"
#include "maintenance/DuplicatePlan.h"
#include "pdf/PdfCollectors.h"

#include <random>

namespace {

// Equal after upper-casing a-z only, as the check compares.
bool sameKey(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        ushort x = a.at(i).unicode(), y = b.at(i).unicode();
        x = x >= 'a' && x <= 'z' ? x - 32 : x;
        y = y >= 'a' && y <= 'z' ? y - 32 : y;
        if (x != y)
            return false;
    }
    return true;
}

// The walk over every pair, from the last record down, deleting as it goes.
std::vector<int> pairWalk(std::vector<DuplicateKeys> records, bool deleting)
{
    std::vector<int> original(records.size());
    std::iota(original.begin(), original.end(), 0);
    std::vector<char> hit(records.size(), 0);
    for (int a = static_cast<int>(records.size()) - 1; a >= 0; --a) {
        for (int b = a - 1; b >= 0; --b) {
            const DuplicateKeys& x = records[static_cast<size_t>(a)];
            const DuplicateKeys& y = records[static_cast<size_t>(b)];
            if (!((!x.name.trimmed().isEmpty() && sameKey(x.name, y.name))
                  || (!x.path.trimmed().isEmpty() && sameKey(x.path, y.path))))
                continue;
            hit[static_cast<size_t>(original[static_cast<size_t>(b)])] = 1;
            if (deleting) {
                records.erase(records.begin() + b);
                original.erase(original.begin() + b);
                --a;
            }
        }
    }
    std::vector<int> hits;
    for (size_t i = 0; i < hit.size(); ++i)
        if (hit[i])
            hits.push_back(static_cast<int>(i));
    return hits;
}

std::vector<int> planned(const std::vector<DuplicateKeys>& records, bool deleting)
{
    std::vector<int> hits;
    for (const DuplicatePlan::Hit& hit : PlanDuplicates(records, deleting, true, true).hits)
        hits.push_back(hit.position);
    return hits;
}

// 5 % of the records repeat an earlier name, another 5 % an earlier path.
std::vector<DuplicateKeys> records(int count)
{
    std::mt19937 random(50000);
    std::vector<DuplicateKeys> list;
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        DuplicateKeys r{QStringLiteral("Report %1").arg(i),
                        QStringLiteral("/library/shelf%1/book%2.pdf").arg(i % 97).arg(i)};
        const int roll = static_cast<int>(random() % 100);
        if (i > 0 && roll < 5)
            r.name = list[random() % list.size()].name.toLower();
        else if (i > 0 && roll < 10)
            r.path = list[random() % list.size()].path;
        list.push_back(r);
    }
    return list;
}

void runDuplicates(const QString&, BenchmarkOutput& out)
{
    const std::vector<DuplicateKeys> all = records(50000);
    QElapsedTimer timer;
    timer.start();
    const std::vector<int> marked = planned(all, false);
    const std::vector<int> deleted = planned(all, true);
    const double planMs = elapsedMs(timer) / 2;

    const std::vector<DuplicateKeys> sample(all.begin(), all.begin() + 10000);
    timer.restart();
    const std::vector<int> walkedMarks = pairWalk(sample, false);
    const double walkMs = elapsedMs(timer);
    const bool same = walkedMarks == planned(sample, false) && pairWalk(sample, true) == planned(sample, true);
    const double scaledWalkMs = walkMs * 25.0;  // (50,000 / 10,000)^2

    out.figure("records", static_cast<double>(all.size()));
    out.figure("marked", static_cast<double>(marked.size()));
    out.figure("deleted", static_cast<double>(deleted.size()));
    out.figure("dup_ms", planMs);
    out.figure("dup_naive_sample", static_cast<double>(sample.size()));
    out.figure("dup_naive_ms", scaledWalkMs);  // the sample's time scaled by the square
    out.figure("dup_speedup", scaledWalkMs / planMs);
    out.figure("dup_same_result", same ? 1 : 0);
}

void runValidate(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    QElapsedTimer timer;
    timer.start();
    int parallelValid = 0;
    CheckPdfsInOrder(corpus.files, [&](int, bool valid) {
        parallelValid += valid ? 1 : 0;
        return true;
    });
    const double parallelMs = elapsedMs(timer);
    timer.restart();
    int serialValid = 0;
    for (const QString& file : corpus.files)
        serialValid += IsValidPdf(file) ? 1 : 0;
    const double serialMs = elapsedMs(timer);

    // Deleting 10,000 of 50,000 records: one pass against one deletion after another.
    const auto catalogue = [] {
        auto c = std::make_unique<Catalogue>();
        for (int category = 0; category < 500; ++category) {
            const NewNode node = MakeNode(true, QStringLiteral("Category %1").arg(category));
            const int parent = c->appendNode(Catalogue::TopLevel, node.data, node.row);
            for (int r = 0; r < 99; ++r) {
                const NewNode record = MakeNode(false, QStringLiteral("Record %1").arg(r), QStringLiteral("/x.pdf"));
                c->appendNode(parent, record.data, record.row);
            }
        }
        return c;
    };
    std::vector<int> doomed;
    for (int i = 1; i < 50000 && doomed.size() < 10000; i += 5)
        doomed.push_back(i);
    auto batch = catalogue();
    timer.restart();
    batch->removeNodes(doomed);
    const double batchMs = elapsedMs(timer);
    auto single = catalogue();
    timer.restart();
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        single->removeNode(*it);
    const double singleMs = elapsedMs(timer);

    out.figure("files", corpus.files.size());
    out.figure("valid_same", parallelValid == serialValid ? 1 : 0);
    out.figure("validate_parallel_ms", parallelMs);
    out.figure("validate_serial_ms", serialMs);
    out.figure("validate_speedup", serialMs / parallelMs);
    out.figure("delete_batch_ms", batchMs);
    out.figure("delete_one_by_one_ms", singleMs);
    out.figure("delete_speedup", singleMs / batchMs);
}

}  // namespace

extern const BenchmarkEntry duplicatesBenchmark;
const BenchmarkEntry duplicatesBenchmark{"duplicates", runDuplicates};
extern const BenchmarkEntry validateBenchmark;
const BenchmarkEntry validateBenchmark{"validate", runValidate};
