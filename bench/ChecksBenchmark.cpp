/*
 * Two benchmarks compare library routines with straightforward versions of the same work. The
 * duplicates benchmark plans duplicate hits among 50,000 generated records with PlanDuplicates and
 * with a hash-set walk, in marking and deleting modes, and checks that the two agree. The validate
 * benchmark checks the corpus files through CheckPdfsInOrder and one by one. It then deletes
 * 10,000 catalogue nodes in one removeNodes call and by a mark-and-compact pass over a flat copy.
 * Each prints times, ratios and a 1-or-0 agreement figure.
 */
#include "Benchmark.h"
#include "Corpus.h"

#include "core/Catalogue.h"
#include "maintenance/DuplicatePlan.h"
#include "pdf/PdfCollectors.h"

#include <QSet>

#include <algorithm>
#include <random>

namespace {

// The key the check compares: a-z upper-cased, nothing else.
QString upperKey(const QString& text)
{
    QString key = text;
    for (QChar& c : key)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return key;
}

// What a careful programmer writes without our plan: from the last record down, a
// record is hit when a later one that stays shares its name or path (hash sets of the
// keys seen); deleting, a hit record leaves no keys behind.
std::vector<int> hashWalk(const std::vector<DuplicateKeys>& records, bool deleting)
{
    QSet<QString> names, paths;
    names.reserve(static_cast<qsizetype>(records.size()));
    paths.reserve(static_cast<qsizetype>(records.size()));
    std::vector<int> hits;
    // Walking backwards means the sets hold only later records when a record is tested, so the
    // last of a group survives and the earlier copies are hit.
    for (int b = static_cast<int>(records.size()) - 1; b >= 0; --b) {
        const DuplicateKeys& r = records[static_cast<size_t>(b)];
        // A blank or whitespace-only name or path becomes a null key, which never matches and is
        // never stored.
        const QString name = r.name.trimmed().isEmpty() ? QString() : upperKey(r.name);
        const QString path = r.path.trimmed().isEmpty() ? QString() : upperKey(r.path);
        const bool hit = (!name.isNull() && names.contains(name)) || (!path.isNull() && paths.contains(path));
        if (hit)
            hits.push_back(b);
        // When deleting, a hit record will be gone, so its keys must not make still-earlier
        // records into hits.
        if (hit && deleting)
            continue;
        if (!name.isNull())
            names.insert(name);
        if (!path.isNull())
            paths.insert(path);
    }
    // Hits were gathered from the end; reversing gives ascending positions, so the list can be
    // compared element by element with the plan's hits.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<int> planned(const std::vector<DuplicateKeys>& records, bool deleting)
{
    std::vector<int> hits;
    // Only each hit's position is kept, so the comparison ignores anything else the plan records.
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
        // Rolls 0 to 4 repeat an earlier name, lower-cased so a match needs case folding; rolls 5
        // to 9 repeat an earlier path. The i > 0 test keeps an empty list from being indexed.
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
    // Both modes run in one timing, halved to give the mean time per plan.
    const double planMs = elapsedMs(timer) / 2;

    timer.restart();
    const std::vector<int> hashMarked = hashWalk(all, false);
    const std::vector<int> hashDeleted = hashWalk(all, true);
    const double hashMs = elapsedMs(timer) / 2;

    out.figure("records", static_cast<double>(all.size()));
    out.figure("marked", static_cast<double>(marked.size()));
    out.figure("deleted", static_cast<double>(deleted.size()));
    out.figure("dup_ms", planMs);
    out.figure("dup_hash_ms", hashMs);
    out.figure("dup_speedup", hashMs / planMs);
    // 1 only when both the marked and the deleted positions match exactly, order included.
    out.figure("dup_same_result", hashMarked == marked && hashDeleted == deleted ? 1 : 0);
}

void runValidate(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    QElapsedTimer timer;
    timer.start();
    int parallelValid = 0;
    // The callback counts valid files and returns true every time.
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
    // Every fifth index from 1, that is 1, 6, ..., 49,996: exactly 10,000 of them.
    for (int i = 1; i < 50000 && doomed.size() < 10000; i += 5)
        doomed.push_back(i);
    auto batch = catalogue();
    timer.restart();
    batch->removeNodes(doomed);
    const double batchMs = elapsedMs(timer);
    // The plain way: the same rows in a flat list in tree order, each with its level; the
    // doomed nodes and their subtrees marked, then the list compacted in one pass.
    struct PlainNode {
        int level;
        RecordRow row;
    };
    std::vector<PlainNode> plain;
    // Reserved outside the timing so the flat copy does not grow while it is being filled.
    plain.reserve(static_cast<size_t>(batch->size() + static_cast<int>(doomed.size())));
    {
        // A fresh catalogue is needed because the first has already lost its doomed nodes; this
        // one is freed at the end of the block, before timing.
        const auto fresh = catalogue();
        for (int i = 0; i < fresh->size(); ++i)
            plain.push_back({fresh->level(i), fresh->row(i)});
    }
    timer.restart();
    std::vector<char> gone(plain.size(), 0);
    for (const int index : doomed) {
        size_t end = static_cast<size_t>(index) + 1;
        // Everything after the node with a deeper level lies inside its subtree; the scan stops at
        // the first row at the same or a shallower level.
        while (end < plain.size() && plain[end].level > plain[static_cast<size_t>(index)].level)
            ++end;
        std::fill(gone.begin() + index, gone.begin() + static_cast<std::ptrdiff_t>(end), 1);
    }
    size_t kept = 0;
    // One compaction pass moves each kept row down over the gaps, keeping their order.
    for (size_t i = 0; i < plain.size(); ++i)
        if (!gone[i])
            plain[kept++] = std::move(plain[i]);
    plain.resize(kept);
    const double plainMs = elapsedMs(timer);
    // Compares counts only, not which rows survived.
    const bool sameCount = static_cast<int>(kept) == batch->size();

    out.figure("files", corpus.files.size());
    out.figure("valid_same", parallelValid == serialValid ? 1 : 0);
    out.figure("validate_parallel_ms", parallelMs);
    out.figure("validate_serial_ms", serialMs);
    out.figure("validate_speedup", serialMs / parallelMs);
    out.figure("delete_batch_ms", batchMs);
    out.figure("delete_plain_ms", plainMs);
    out.figure("delete_ratio", plainMs / batchMs);
    out.figure("delete_same_count", sameCount ? 1 : 0);
}

}  // namespace

extern const BenchmarkEntry duplicatesBenchmark;
const BenchmarkEntry duplicatesBenchmark{"duplicates", runDuplicates};
extern const BenchmarkEntry validateBenchmark;
const BenchmarkEntry validateBenchmark{"validate", runValidate};
