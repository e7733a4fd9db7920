/*
 * Times the program's folder search over a generated corpus of PDFs and compares it with a serial
 * walk that opens each PDF in turn. Both use the same criteria: one corpus folder and the
 * file-name keywords "zzz;document". Only their found counts are compared, and the result is
 * written as a 0 or 1 figure. The figures also give the excluded count, the files per second and
 * the speedup of the program's search over the walk.
 */
#include "Benchmark.h"
#include "Corpus.h"

#include "core/AppPaths.h"
#include "core/Keywords.h"
#include "core/NullUi.h"
#include "core/settings/SettingsStore.h"
#include "pdf/PdfInfoReader.h"
#include "search/FolderSearch.h"

#include <QDirIterator>

namespace {

// The plain walk: each file opened once, one after another, its information read and
// matched.
int serialSearch(const FolderCriteria& criteria)
{
    // The file-name field is split into keywords once, before any file is walked.
    const QStringList names = SplitKeywords(criteria.file.fileName);
    int found = 0;
    for (const QString& folder : criteria.folders) {
        // Walks every subfolder, hidden and system files included.
        QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            // The extension check ignores case, so ".PDF" files are read too.
            if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                continue;
            const PdfInfoRow info = ReadPdfInfo(path);
            // A file counts only when its information could be read, its title, subject, author
            // and keywords pass, and its name passes the keywords; an unreadable file is never
            // matched.
            if (info.isValid()
                && criteria.pdf.passes(info[PdfField::Title], info[PdfField::Subject], info[PdfField::Author],
                                       info[PdfField::Keywords])
                && KeywordsPass(names, FileNameField(path)))
                ++found;
        }
    }
    return found;
}

void runSearch(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    // Settings live in a "search" subfolder of the work folder, apart from the corpus.
    const AppPaths paths = AppPaths::atHome(workDir + "/search");
    SettingsStore store(paths);
    NullUi ui;
    FolderCriteria criteria;
    criteria.folders = {corpus.folder};
    criteria.file.fileName = QStringLiteral("zzz;document");

    QElapsedTimer timer;
    timer.start();
    // The program's search runs first and the walk second, over the same files.
    const SearchResult ours = SearchFolders(criteria, store, ui);
    const double oursMs = elapsedMs(timer);
    timer.restart();
    const int serialFound = serialSearch(criteria);
    const double serialMs = elapsedMs(timer);

    out.figure("files", corpus.files.size());
    out.figure("search_found", ours.found());
    out.figure("search_excluded", ours.excluded);
    // 1 when both searches found the same number of files.
    out.figure("search_same_found", ours.found() == serialFound ? 1 : 0);
    out.figure("search_ms", oursMs);
    out.figure("search_serial_ms", serialMs);
    // Files per second of the program's search; 2500 files in 500 ms gives 5000.
    out.figure("search_files_per_s", corpus.files.size() * 1000.0 / oursMs);
    out.figure("search_speedup", serialMs / oursMs);
}

}  // namespace

extern const BenchmarkEntry searchBenchmark;
const BenchmarkEntry searchBenchmark{"search", runSearch};
