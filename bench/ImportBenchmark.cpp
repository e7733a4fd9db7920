#include "Benchmark.h"
#include "Corpus.h"
#include "LargeHome.h"

#include "browse/FolderImport.h"
#include "core/NullUi.h"
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfReadWorker.h"
#include "pdf/ReaderTask.h"

#include <sched.h>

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

// The time to import a folder into a new catalogue with a new information cache, in
// the home `home`; -1 unless every file became a record.
double importMs(const QString& home, const Corpus& corpus, ImportOutcome* outcome = nullptr)
{
    ImportUi ui(corpus.folder);
    Workspace workspace(AppPaths::atHome(home), ui);
    require(workspace.store.ConnectCatalogue() == StoreOutcome::Done, "a new catalogue");
    QElapsedTimer timer;
    timer.start();
    const ImportOutcome imported = ImportFromFolder(workspace, Msg::AskReplaceBeforeImport);
    if (outcome)
        *outcome = imported;
    return imported.records == corpus.files.size() ? elapsedMs(timer) : -1;
}

// The same import on one core: this thread, the threads it starts and their reader
// processes are held to the first core it may use, so every part runs as it would there.
double importOnOneCoreMs(const QString& home, const Corpus& corpus)
{
    cpu_set_t allowed;
    require(sched_getaffinity(0, sizeof allowed, &allowed) == 0, "the cores this process may use");
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    require(sched_setaffinity(0, sizeof one, &one) == 0, "holding the import to one core");
    const double ms = importMs(home, corpus);
    sched_setaffinity(0, sizeof allowed, &allowed);
    return ms;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 5000);
    ImportOutcome outcome;
    const double parallelMs = importMs(workDir + QStringLiteral("/every-core"), corpus, &outcome);
    const double oneCoreMs = importOnOneCoreMs(workDir + QStringLiteral("/one-core"), corpus);
    require(parallelMs > 0 && oneCoreMs > 0, "importing the corpus");

    // What reading alone costs a file: in this process, and in the import's reader
    // process kept busy from one thread.
    QElapsedTimer timer;
    timer.start();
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
    out.figure("import_ms", parallelMs);
    out.figure("import_files_per_s", outcome.records / parallelMs * 1000.0);
    out.figure("import_one_core_ms", oneCoreMs);
    out.figure("import_speedup", oneCoreMs / parallelMs);
    out.figure("single_call_us", singleCallMs * perFile);
    out.figure("reader_one_thread_us", batchMs * perFile);

    const Corpus library = ensureSmallFiles(benchmarkCorpusRoot(workDir), kLargeCatalogueRecords);
    const double readMs = readBytesMs(library.files);  // first, so both find the files in memory
    const double libraryMs = importMs(workDir + QStringLiteral("/library"), library);
    require(readMs > 0 && libraryMs > 0, "importing the library");
    out.figure("library_files", static_cast<double>(library.files.size()));
    out.figure("library_import_ms", libraryMs);
    out.figure("library_read_bytes_ms", readMs);
    out.figure("library_import_ratio", libraryMs / readMs);
}

}  // namespace

extern const BenchmarkEntry importBenchmark;
const BenchmarkEntry importBenchmark{"import", run};
