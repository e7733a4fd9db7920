#include "Benchmark.h"
#include "Corpus.h"
#include "LargeHome.h"

#include "browse/FolderImport.h"
#include "core/NullUi.h"
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfReadWorker.h"
#include "pdf/ReaderTask.h"

namespace {

// Answers the import's question with Yes and its folder question with the corpus.
class ImportUi : public NullUi {
public:
    explicit ImportUi(const QString& folder) : folder_(folder) {}
    Answer showMessage(Msg) override { return Answer::Yes; }
    QString chooseFolder(const QString&) override { return folder_; }

private:
    QString folder_;
};

// Every byte of the files read once, as `cat` would: what reading the library costs at
// the least.
double readBytesMs(const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 total = 0;
    for (const QString& path : files) {
        QFile file(path);
        require(file.open(QIODevice::ReadOnly), "reading a corpus file");
        for (qint64 got = 0; (got = file.read(buffer.data(), buffer.size())) > 0;)
            total += got;
    }
    return total > 0 ? elapsedMs(timer) : -1;
}

// A library as large as people keep, one-page files each its own record, imported into
// a new catalogue with a new information cache.
double importLibraryMs(const QString& workDir, const Corpus& library)
{
    ImportUi ui(library.folder);
    Workspace workspace(AppPaths::atHome(workDir + QStringLiteral("/library")), ui);
    require(workspace.store.ConnectCatalogue() == StoreOutcome::Done, "a new catalogue");
    QElapsedTimer timer;
    timer.start();
    const ImportOutcome outcome = ImportFromFolder(workspace, Msg::AskReplaceBeforeImport);
    return outcome.records == library.files.size() ? elapsedMs(timer) : -1;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 5000);
    ImportUi ui(corpus.folder);
    Workspace workspace(AppPaths::atHome(workDir), ui);
    if (workspace.store.ConnectCatalogue() != StoreOutcome::Done)
        return;

    QElapsedTimer timer;
    timer.start();
    const ImportOutcome outcome = ImportFromFolder(workspace, Msg::AskReplaceBeforeImport);
    const double importMs = elapsedMs(timer);

    // Two one-thread baselines: a read in this process per file, and the import's own
    // reader process kept alive for every file, as the import uses it but on one core.
    timer.restart();
    for (const QString& file : corpus.files)
        ReadPdfInfo(file);
    const double singleCallMs = elapsedMs(timer);
    timer.restart();
    {
        PdfReadWorker reader(ReadLimits::standard(), PdfReadWorker::program());
        constexpr int ahead = 4;
        const auto count = static_cast<int>(corpus.files.size());
        for (int i = 0; i < std::min(ahead, count); ++i)
            reader.submit(ReaderTask::info(corpus.files.at(i), {}));
        for (int i = 0; i < count; ++i) {
            (void)reader.collect([] { return true; });
            if (i + ahead < count)
                reader.submit(ReaderTask::info(corpus.files.at(i + ahead), {}));
        }
    }
    const double batchMs = elapsedMs(timer);
    const double perFile = 1000.0 / static_cast<double>(corpus.files.size());

    out.figure("files", outcome.records);
    out.figure("categories", outcome.categories);
    out.figure("import_ms", importMs);
    out.figure("import_files_per_s", outcome.records / importMs * 1000.0);
    out.figure("single_call_us", singleCallMs * perFile);
    out.figure("batch_one_thread_us", batchMs * perFile);
    out.figure("import_speedup", batchMs / importMs);
    out.figure("import_speedup_single_calls", singleCallMs / importMs);

    const Corpus library = ensureSmallFiles(benchmarkCorpusRoot(workDir), kLargeCatalogueRecords);
    const double readMs = readBytesMs(library.files);  // first, so both find the files in memory
    const double libraryMs = importLibraryMs(workDir, library);
    require(readMs > 0 && libraryMs > 0, "importing the library");
    out.figure("library_files", static_cast<double>(library.files.size()));
    out.figure("library_import_ms", libraryMs);
    out.figure("library_read_bytes_ms", readMs);
    out.figure("library_import_ratio", libraryMs / readMs);
}

}  // namespace

extern const BenchmarkEntry importBenchmark;
const BenchmarkEntry importBenchmark{"import", run};
