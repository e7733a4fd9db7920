/*
 * Holds two full-text benchmarks. index-build indexes 1,000 corpus files with BuildIndex, then
 * runs pdftotext on the same files one at a time, storing their pages in the same PDFIdx_S table
 * of a second home, and compares the two paces. fulltext-query fills a home with 100,000 generated
 * pages and runs each benchmark query four ways: FullTextQuery, FullTextQuery again with snippets,
 * ReferenceScan, and a SQL LIKE scan. All the hit lists must agree, or the process exits with
 * status 1. Each BenchHome gives a run its own catalogue files and open connection.
 */
#include "BenchPages.h"
#include "Benchmark.h"
#include "Corpus.h"

#include "core/AppPaths.h"
#include "core/NullUi.h"
#include "core/db/CatalogueSchema.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/SqlTransaction.h"
#include "fulltext/FullTextQuery.h"
#include "fulltext/HitSnippets.h"
#include "fulltext/IndexBuild.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdlib>

namespace {

// A home of its own with a catalogue database and the page-text file.
struct BenchHome {
    AppPaths paths;
    SqlConnection connection;
    SqlQuery query;

    // Members are built in declaration order, so paths and connection exist before query is built
    // from them. The catalogue files are created before the connection is opened.
    explicit BenchHome(const QString& folder) : paths(AppPaths::atHome(folder)), query(connection, paths)
    {
        CatalogueSchema::createFiles(paths);
        NullUi ui;
        OpenDialogConnection(query, paths, ui);
    }
};

void indexBuild(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    // These are the first 1,000 of the 2,500 corpus files, in the order they were written.
    const QStringList files = corpus.files.mid(0, 1000);
    NullUi ui;

    BenchHome ours(workDir + "/ours");
    QElapsedTimer timer;
    timer.start();
    (void)BuildIndex(ours.query, {"BENCH", files, true}, ui, [](const IndexBuildState&) {}, {});
    const double oursMs = elapsedMs(timer);
    // Pages and text are counted only after the build is done.
    const long long pages = ours.connection.scalar("SELECT count(*) FROM PDFIdx_S");
    // CAST to BLOB makes length count bytes rather than characters, which matters for non-ASCII
    // text.
    const long long textBytes = ours.connection.scalar("SELECT sum(length(CAST(PageContent AS BLOB))) FROM PDFIdx_S");

    // pdftotext, one file after another, its pages stored in a table of the same schema.
    BenchHome theirs(workDir + "/theirs");
    SqlConnection& db = theirs.connection;
    SqlStatement insert(db, "INSERT INTO PDFIdx_S VALUES ('BENCH', ?, ?, ?)");
    long long theirPages = 0;
    timer.restart();
    for (const QString& file : files) {
        QProcess pdftotext;
        // With "-" as the output, pdftotext writes to standard output and ends each page with a
        // form feed, which the split below relies on.
        pdftotext.start("pdftotext", {file, "-"});
        // A timeout of -1 waits as long as the process runs.
        pdftotext.waitForFinished(-1);
        const QStringList texts = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
        // Each file's pages are committed in one transaction.
        SqlTransaction transaction(db);
        for (int p = 0; p < texts.size(); ++p) {
            // Blank pieces are skipped, including the empty one after the last form feed. p + 1
            // still gives the page's place in the file, so a blank page 2 leaves a gap in the
            // numbering.
            if (texts.at(p).trimmed().isEmpty())
                continue;
            // The statement is reset before it is bound again, so it can run once more.
            insert.reset();
            insert.bindAll({file, texts.at(p), p + 1});
            insert.execute();
            ++theirPages;
        }
        transaction.commit();
    }
    const double theirsMs = elapsedMs(timer);

    out.figure("files", files.size());
    out.figure("pages_stored", static_cast<double>(pages));
    // For example, 5,000 pages in 2,500 ms give 2,000 pages per second.
    out.figure("build_pages_per_s", pages * 1000.0 / oursMs);
    out.figure("pdftotext_pages_per_s", theirPages * 1000.0 / theirsMs);
    out.figure("build_speedup", theirsMs / oursMs);
    // The size of the full-text file is divided by the bytes of page text stored for the build.
    out.figure("fulltext_size_ratio",
               static_cast<double>(QFileInfo(ours.paths.fulltextFile()).size()) / static_cast<double>(textBytes));
}

void fullTextQuery(const QString& workDir, BenchmarkOutput& out)
{
    BenchHome home(workDir + "/home");
    SqlConnection& db = home.connection;
    const int pageCount = 100000;
    FillBenchPages(db, pageCount);
    const std::vector<BenchQuery>& queries = BenchQueries();
    std::vector<double> ourTimes, likeTimes, selective, common, snippetRatios;
    bool identical = true;
    for (const BenchQuery& q : queries) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<PageHit> ours = FullTextQuery(db, q.indexes, q.keywords, q.blur);
        const double oursMs = elapsedMs(timer);
        // The same query with the words around every hit, as the command line's JSON
        // gives them.
        timer.restart();
        size_t snippets = 0;
        // The callback receives each hit's page content, and the number of snippets from every
        // page is added up.
        FullTextQuery(db, q.indexes, q.keywords, q.blur, [&](const PageHit&, QByteArrayView page) {
            snippets += HitSnippets(QString::fromUtf8(page), q.keywords, q.blur).size();
        });
        // A query with any hits must yield at least one snippet.
        require(ours.empty() || snippets > 0, "snippets of the hits");
        // max keeps the divisor at no less than a microsecond when the plain query takes no
        // measurable time. The ratio is the time with snippets over the time without.
        snippetRatios.push_back(elapsedMs(timer) / std::max(oursMs, 0.001));
        const std::vector<PageHit> reference = ReferenceScan(db, q.indexes, q.keywords, q.blur);

        QStringList marks, likes;
        QVariantList values;
        for (const QString& index : q.indexes) {
            marks << "?";
            values << index;
        }
        for (const QString& keyword : q.keywords) {
            likes << "PageContent LIKE ?";
            // With blur a keyword may sit inside any text, so "river" becomes %river%. Without
            // blur the pattern is "% river %", which needs a space on each side.
            values << (q.blur ? "%" + keyword + "%" : "% " + keyword + " %");
        }
        timer.restart();
        // There is one placeholder per index, and the keyword tests are joined with OR. ORDER BY
        // matters because vectors compare equal only when their elements are in the same order.
        SqlStatement like(db,
                          "SELECT IndexNm, FileNm, PageIdx FROM PDFIdx_S WHERE IndexNm IN (" + marks.join(", ")
                              + ") AND (" + likes.join(" OR ") + ") ORDER BY IndexNm, FileNm, PageIdx");
        like.bindAll(values);
        std::vector<PageHit> scanned;
        while (like.step())
            scanned.push_back({like.text(0), like.text(1), static_cast<int>(like.integer(2))});
        const double likeMs = elapsedMs(timer);

        // Once any query disagrees, identical stays false for the rest of the loop.
        identical = identical && ours == reference && ours == scanned;
        ourTimes.push_back(oursMs);
        likeTimes.push_back(likeMs);
        (q.selective ? selective : common).push_back(likeMs / std::max(oursMs, 0.001));
    }
    out.figure("pages", pageCount);
    out.figure("queries", static_cast<double>(queries.size()));
    out.figure("query_ms", Median(ourTimes));
    out.figure("like_scan_ms", Median(likeTimes));
    out.figure("selective_speedup", Median(selective));
    out.figure("common_speedup", Median(common));
    out.figure("with_snippets_ratio", Median(snippetRatios));
    out.figure("identical", identical ? 1 : 0);
    // The process exits only after every figure has been recorded.
    if (!identical)
        std::exit(1);
}

}  // namespace

extern const BenchmarkEntry indexBuildBenchmark;
const BenchmarkEntry indexBuildBenchmark{"index-build", indexBuild};
extern const BenchmarkEntry fullTextQueryBenchmark;
const BenchmarkEntry fullTextQueryBenchmark{"fulltext-query", fullTextQuery};
