#include "Benchmark.h"
#include "Corpus.h"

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
}

}  // namespace

extern const BenchmarkEntry importBenchmark;
const BenchmarkEntry importBenchmark{"import", run};
