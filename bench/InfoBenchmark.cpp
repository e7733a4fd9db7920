/*
 * Times ReadPdfInfoInOrder over 2,500 corpus files against starting the pdfinfo program once per
 * file, and counts how many rows come back valid.
 */
#include "Benchmark.h"
#include "Corpus.h"

#include "pdf/PdfInfoReader.h"

#include <QProcess>

namespace {

void run(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);

    QElapsedTimer timer;
    timer.start();
    int valid = 0;
    // The callback runs once per file; the file's index is ignored.
    ReadPdfInfoInOrder(corpus.files, [&](int, const PdfInfoRow& row) { valid += row.isValid() ? 1 : 0; });
    const double ours = elapsedMs(timer);

    timer.restart();
    for (const QString& file : corpus.files) {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {file});
        // With no argument, waitForFinished waits at most Qt's default of 30 seconds.
        pdfinfo.waitForFinished();
    }
    const double theirs = elapsedMs(timer);

    const double files = corpus.files.size();
    out.figure("files", files);
    out.figure("valid", valid);
    out.figure("info_files_per_s", files / ours * 1000.0);
    out.figure("pdfinfo_files_per_s", files / theirs * 1000.0);
    // A value above one means ReadPdfInfoInOrder was faster.
    out.figure("info_speedup", theirs / ours);
}

}  // namespace

extern const BenchmarkEntry infoBenchmark;
const BenchmarkEntry infoBenchmark{"info", run};
