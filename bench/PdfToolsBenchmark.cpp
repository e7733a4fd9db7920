/*
 * Times the program's merge and compression tools against qpdf on the same corpus files. Files
 * that need a user password are dropped first. Then 300 of the rest are merged both by MergePdfs
 * and by the qpdf command, and the two page counts are compared. Next, 1,000 copies with plainly
 * stored streams are written with qpdf's library. These are compressed by CompressPdfs, and
 * separately one by one with qpdf's library. The figures give the speed ratios and the ratio of
 * bytes in the two folders.
 */
#include "Benchmark.h"
#include "Corpus.h"

#include "core/NullUi.h"
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"
#include "tools/PdfCompression.h"
#include "tools/PdfMerge.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// Answers the save request with a fixed file and every question with Yes.
class BenchUi : public NullUi {
public:
    // The path is moved in and returned for every file request.
    explicit BenchUi(QString output) : output_(std::move(output)) {}
    QString chooseFile(const FileRequest&) override { return output_; }
    bool confirm(const QString&) override { return true; }

private:
    QString output_;
};

int pagesOf(const QString& path)
{
    PdfLibrary library;
    // Returns -1 when the file does not load.
    return library.LoadFromFile(path) != 0 ? library.PageCount() : -1;
}

qint64 bytesBelow(const QString& folder)
{
    qint64 total = 0;
    // Only files directly in the folder count; subfolders are not entered.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        total += f.size();
    return total;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    const Corpus corpus = ensureCorpus(benchmarkCorpusRoot(workDir), 2500);

    // Files that open without a password: qpdf's page assembly cannot ask for one.
    QStringList open;
    for (const QString& file : corpus.files) {
        const PdfInfoRow info = ReadPdfInfo(file);
        // Rows that are invalid, or whose UserPassword field reads Yes, are left out.
        if (info.isValid() && info[PdfField::UserPassword] != QLatin1String("Yes"))
            open << file;
    }
    // Merging 300 files, against qpdf's own page assembly.
    const QStringList inputs = open.mid(0, 300);
    // The merge's save question is answered with this path, and every confirmation with yes.
    BenchUi ui(workDir + "/merged.pdf");
    Workspace workspace(AppPaths::atHome(workDir + "/home"), ui);
    QElapsedTimer timer;
    timer.start();
    const MergeResult merged = MergePdfs(workspace, inputs);
    const double mergeMs = elapsedMs(timer);
    timer.restart();
    QProcess qpdf;
    // --empty starts from a blank document, and --pages appends every page of each input in order;
    // "--" ends the page list before the output name.
    qpdf.start(QStringLiteral("qpdf"),
               QStringList{"--empty", "--pages"} + inputs + QStringList{"--", workDir + "/qpdf-merged.pdf"});
    qpdf.waitForFinished(-1);
    const double qpdfMergeMs = elapsedMs(timer);
    out.figure("merge_ms", mergeMs);
    out.figure("qpdf_merge_ms", qpdfMergeMs);
    out.figure("merge_ratio", qpdfMergeMs / mergeMs);
    // The figure is 1 only when the merge reported MergeDone and both outputs have the same page
    // count.
    out.figure("merge_same_pages",
               merged.shown == Msg::MergeDone && pagesOf(merged.output) == pagesOf(workDir + "/qpdf-merged.pdf") ? 1
                                                                                                                 : 0);

    // Compressing 1,000 copies with their streams stored plainly.
    const QString ours = workDir + "/ours", theirs = workDir + "/theirs";
    QDir().mkpath(ours);
    QDir().mkpath(theirs);
    QStringList copies;
    for (int i = 0; i < 1000; ++i) {
        const QString copy = QStringLiteral("%1/%2.pdf").arg(ours).arg(i);
        QPDF pdf;
        // Copies cycle through the open files; with 400 of them, copy 450 is made from file 50.
        pdf.processFile(QFile::encodeName(open.at(i % open.size())).constData());
        const QByteArray target = QFile::encodeName(copy);  // the writer keeps the pointer
        QPDFWriter writer(pdf, target.constData());
        // Streams are stored uncompressed and decoded at the generalized level, so both
        // compressors start from the same uncompressed input.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_generalized);
        writer.write();
        copies << copy;
    }
    timer.restart();
    // A single call covers all 1,000 copies and is timed as a whole.
    const CompressionResult compressed = CompressPdfs(workspace, copies);
    const double compressMs = elapsedMs(timer);
    timer.restart();
    // qpdf's library with the options of `qpdf --compress-streams=y --recompress-flate
    // --object-streams=generate`, one file after another.
    for (int i = 0; i < copies.size(); ++i) {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(copies.at(i)).constData());
        const QByteArray target = QFile::encodeName(QStringLiteral("%1/%2.pdf").arg(theirs).arg(i));
        QPDFWriter writer(pdf, target.constData());
        writer.setCompressStreams(true);
        writer.setRecompressFlate(true);
        // Objects are packed into generated object streams.
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    }
    const double qpdfCompressMs = elapsedMs(timer);
    out.figure("compress_files_per_s", copies.size() * 1000.0 / compressMs);
    out.figure("qpdf_compress_files_per_s", copies.size() * 1000.0 / qpdfCompressMs);
    out.figure("compress_speedup", qpdfCompressMs / compressMs);
    // The bytes left in the copies' folder are divided by the bytes of qpdf's outputs; a value
    // above one means ours are larger.
    out.figure("compress_size_ratio", double(bytesBelow(ours)) / double(bytesBelow(theirs)));
    // The figure is 1 when any file failed to compress.
    out.figure("compress_failed", compressed.failedAny() ? 1 : 0);
}

}  // namespace

extern const BenchmarkEntry pdfToolsBenchmark;
// The merge and compression benchmarks share one entry, named merge-compress.
const BenchmarkEntry pdfToolsBenchmark{"merge-compress", run};
