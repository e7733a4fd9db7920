/*
 * Seeds a database with reproducible pages of text and holds the fixed query set that the
 * full-text benchmarks time against them, plus a median helper for their repeated runs.
 */
#include "BenchPages.h"

#include "core/db/SqlTransaction.h"
#include "fulltext/PageInsert.h"

#include <algorithm>
#include <random>

namespace {

const char* const kWords[] = {"archive", "budget",  "climate", "design", "energy",  "forest", "garden",  "harbour",
                              "index",   "journal", "kernel",  "ledger", "machine", "nation", "ocean",   "pattern",
                              "quality", "river",   "sample",  "theory", "uniform", "valley", "weather", "zenith"};
const char* const kRare[] = {"quillwort", "zephyrine", "marmoset", "obsidian", "tamarind"};

}  // namespace

void FillBenchPages(SqlConnection& db, int count)
{
    // A fixed seed makes every call with the same count write the same pages.
    std::mt19937 random(7);
    SqlTransaction transaction(db);
    PageInsert insert(db);
    for (int p = 0; p < count; ++p) {
        QString text = QStringLiteral(" ");
        for (int w = 0; w < 70; ++w) {
            // Each word is rare with chance 1 in 140,000; with 70 words a page, that is about 1
            // page in 2,000.
            const bool rare = random() % 140000 == 0;
            text += QString::fromLatin1(rare ? kRare[random() % 5] : kWords[random() % 24]);
            // A full stop after every twelfth word (w = 11, 23, ...) breaks the text into
            // sentences.
            text += w % 12 == 11 ? QStringLiteral(". ") : QStringLiteral(" ");
        }
        // Indexes cycle IDX0, IDX1, IDX2 by page, and eight consecutive pages share a file: page
        // 19 goes to IDX1, file2.pdf, page number 4.
        insert.add(QStringLiteral("IDX%1").arg(p % 3), QStringLiteral("/corpus/file%1.pdf").arg(p / 8), p % 8 + 1,
                   text);
    }
    transaction.commit();
}

const std::vector<BenchQuery>& BenchQueries()
{
    // Static, so the query list built from these is made once and the returned reference stays
    // valid.
    static const QStringList one = {"IDX0"}, two = {"IDX0", "IDX1"}, all = {"IDX0", "IDX1", "IDX2"};
    // Queries on the rare words and their prefixes are marked selective; those on common words,
    // including one- and two-letter fragments, are not.
    static const std::vector<BenchQuery> queries = {
        {{"quillwort"}, true, all, true},
        {{"quillwort"}, false, all, true},
        {{"zephyrine"}, true, one, true},
        {{"marmoset"}, false, two, true},
        {{"obsidian", "tamarind"}, true, all, true},
        {{"obsidian", "tamarind"}, false, two, true},
        {{"zephyr"}, true, all, true},
        {{"marmo"}, true, one, true},
        {{"tamarind river"}, false, all, true},
        {{"quillwort", "zephyrine", "marmoset"}, true, all, true},
        {{"obsid"}, false, all, true},
        {{"ind"}, true, one, true},
        {{"harbour"}, true, all, false},
        {{"harbour"}, false, one, false},
        {{"zenith", "valley"}, true, two, false},
        {{"ocean weather"}, false, all, false},
        {{"climate"}, false, all, false},
        {{"ar"}, true, one, false},
        {{"e"}, true, two, false},
        {{"theory", "kernel"}, false, all, false},
        {{"riv"}, true, all, false},
        {{"budget"}, true, one, false},
    };
    return queries;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper of the two middle values: of four sorted values, the
    // one at index 2.
    return values[values.size() / 2];
}
