/*
 * Times rendering the first 200 pages of one merged PDF to PNG, once with PageConversion and once
 * with the pdftoppm command at 100 dpi. It prints pages per second for each and their ratio.
 */
#include "Benchmark.h"
#include "Corpus.h"

#include "core/NullUi.h"
#include "pdf/PdfLibrary.h"
#include "tools/PageConversion.h"

#include <QDir>
#include <QProcess>

namespace {

// One file of at least 200 pages, made from the corpus.
QString bookOf(const Corpus& corpus, const QString& workDir)
{
    PdfLibrary library;
    const int base = library.LoadFromFile(corpus.files.first());
    // Files are added in corpus order until the book reaches 200 pages; with corpus files of 3 to
    // 8 pages, that takes a few dozen.
    for (int i = 1; i < corpus.files.size() && library.PageCount() < 200; ++i) {
        const PdfLibrary::LoadResult added = library.Load(corpus.files.at(i));
        // The book is selected before merging so the loaded file goes into it, and again after
        // removal so the next pass starts from it.
        library.SelectDocument(base);
        // A file that needs its password cannot be merged.
        if (added.status == PdfLibrary::LoadResult::Ok)
            require(library.MergeDocument(added.document), "merging the book");
        // The loaded file is dropped whether or not it was merged, leaving only the book.
        library.RemoveDocument(added.document);
        library.SelectDocument(base);
    }
    const QString book = workDir + "/book.pdf";
    require(library.SaveToFile(book).ok, "writing the book");
    return book;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    const QString book = bookOf(corpus, workDir);
    PageConversion::Request request;
    request.path = book;
    request.folder = workDir + "/pages";
    request.header = QStringLiteral("book");
    request.kind = PageConversion::Kind::Png;
    request.from = 1;
    request.to = 200;
    QDir().mkpath(request.folder);
    NullUi ui;
    QElapsedTimer timer;
    timer.start();
    const PageConversion::Result result = PageConversion::convert(request, ui);
    const double oursMs = elapsedMs(timer);

    QDir().mkpath(workDir + "/pdftoppm");
    timer.restart();
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {"-r", "100", "-png", "-f", "1", "-l", "200", book, workDir + "/pdftoppm/page"});
    // -1 waits without a time limit, so the timing covers the whole run.
    pdftoppm.waitForFinished(-1);
    const double theirsMs = elapsedMs(timer);

    out.figure("pages", result.written());
    out.figure("convert_pages_per_s", result.written() * 1000.0 / oursMs);
    // The external rate assumes all 200 pages were written, while ours counts the pages actually
    // written.
    out.figure("pdftoppm_pages_per_s", 200 * 1000.0 / theirsMs);
    out.figure("convert_speedup", theirsMs / oursMs);
}

}  // namespace

extern const BenchmarkEntry convertBenchmark;
const BenchmarkEntry convertBenchmark{"convert", run};
