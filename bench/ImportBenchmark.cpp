#include "Benchmark.h"
#include "Corpus.h"

#include "browse/FolderImport.h"
#include "core/NullUi.h"
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"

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

    timer.restart();
    for (const QString& file : corpus.files)
        ReadPdfInfo(file);
    const double serialMs = elapsedMs(timer);

    out.figure("files", outcome.records);
    out.figure("categories", outcome.categories);
    out.figure("import_ms", importMs);
    out.figure("import_files_per_s", outcome.records / importMs * 1000.0);
    out.figure("serial_read_files_per_s", corpus.files.size() / serialMs * 1000.0);
    out.figure("import_speedup", serialMs / importMs);
}

}  // namespace

extern const BenchmarkEntry importBenchmark;
const BenchmarkEntry importBenchmark{"import", run};
