/*
 * Times backing up a 2,500-file corpus filed into a catalogue, once through CopyCategoryTree and
 * once by a plain loop that checks and copies each file in turn. It prints both times with the
 * copy counts.
 */
#include "Benchmark.h"
#include "Corpus.h"

#include "core/Catalogue.h"
#include "core/NullUi.h"
#include "core/WholeFileWrite.h"
#include "maintenance/FileBackup.h"
#include "pdf/PdfCollectors.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The corpus filed as categories of 100 records.
std::unique_ptr<Catalogue> catalogueOf(const QStringList& files)
{
    auto catalogue = std::make_unique<Catalogue>();
    int parent = Catalogue::TopLevel;
    for (int i = 0; i < files.size(); ++i) {
        // A new category starts every 100 files: i = 0 opens Shelf 0 and i = 100 opens Shelf 1. So
        // 2,500 files give 25 shelves under the top level, each record appended under the latest
        // one.
        if (i % 100 == 0) {
            const NewNode category = MakeNode(true, QStringLiteral("Shelf %1").arg(i / 100));
            parent = catalogue->appendNode(Catalogue::TopLevel, category.data, category.row);
        }
        const NewNode record = MakeNode(false, QFileInfo(files.at(i)).fileName(), files.at(i));
        catalogue->appendNode(parent, record.data, record.row);
    }
    return catalogue;
}

void runBackup(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);
    const auto catalogue = catalogueOf(corpus.files);
    NullUi ui;

    QElapsedTimer timer;
    timer.start();
    // The measured copy starts from every top-level category and writes below the parallel folder,
    // apart from the serial copies so neither run finds the other's files.
    const BackupResult result =
        CopyCategoryTree(*catalogue, catalogue->childrenOf(Catalogue::TopLevel), workDir + "/parallel", ui);
    const double parallelMs = elapsedMs(timer);

    // The same copies with each file checked just before it is copied.
    timer.restart();
    int serialCopied = 0;
    for (int i = 0; i < catalogue->size(); ++i) {
        if (catalogue->isCategory(i))
            continue;
        // Each record's target folder is named after its parent category, mirroring the shelves.
        const QString folder = workDir + "/serial/" + catalogue->row(catalogue->parentOf(i))[RecordColumn::DisplayName];
        QDir().mkpath(folder);
        const QString source = catalogue->row(i)[RecordColumn::FilePath];
        if (IsValidPdf(source) && CopyFileWhole(source, QDir(folder).filePath(QFileInfo(source).fileName())))
            ++serialCopied;
    }
    const double serialMs = elapsedMs(timer);

    out.figure("files", corpus.files.size());
    out.figure("copied", result.copied.size());
    // 1 when the serial loop copied as many files as the measured copy reported, else 0.
    out.figure("copied_same", result.copied.size() == serialCopied ? 1 : 0);
    out.figure("backup_parallel_ms", parallelMs);
    out.figure("backup_serial_ms", serialMs);
    out.figure("backup_files_per_s", result.copied.size() * 1000.0 / parallelMs);
    // Above 1 when the measured copy beat the serial loop; 2.0 means it took half the time.
    out.figure("backup_speedup", serialMs / parallelMs);
}

}  // namespace

extern const BenchmarkEntry backupBenchmark;
const BenchmarkEntry backupBenchmark{"backup", runBackup};
