/*
 * Times how FolderTree reads the children of one large folder, against a plain QDir walk that
 * lists the folder and each subfolder in full. The fixture of files and subfolders is built once
 * under the corpus root and marked complete by an empty file, so later runs reuse it. The plain
 * walk runs once before anything is timed, so both timed readings find the entries already cached.
 * The figures are the node count, both times and their ratio.
 */
#include "Benchmark.h"

#include "browse/FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace {

void writeFile(const QString& path, const QByteArray& data)
{
    // QIODevice::WriteOnly truncates, so an existing file of this name is replaced by exactly
    // these bytes.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
}

// The ZIP holds a single entry, inside.pdf, whose whole content is the PDF header.
void writeZip(const QString& path)
{
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_filename(writer, QFile::encodeName(path).constData());
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, "inside.pdf");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // The declared size must match the bytes written below: eight for "%PDF-1.4".
    archive_entry_set_size(entry, 8);
    archive_write_header(writer, entry);
    archive_write_data(writer, "%PDF-1.4", 8);
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
}

// 20,000 files (PDF, ZIP and other) and 200 subfolders of 100 files each; made once.
QString ensureFolders(const QString& root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("folder-list"));
    const QString done = folder + QStringLiteral("/.complete");
    // The marker is written last, so a run that stopped partway leaves no marker and the next run
    // wipes the folder and builds it again.
    if (QFile::exists(done))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (int i = 0; i < 20000; ++i) {
        const QString name = QStringLiteral("%1/file %2").arg(folder).arg(i);
        // Every twentieth file is a ZIP; of the rest, odd numbers get .pdf and even numbers get
        // .txt, all with the same header. For example, 40 gives a ZIP, 41 a .pdf and 42 a .txt.
        if (i % 20 == 0)
            writeZip(name + QStringLiteral(".zip"));
        else
            writeFile(name + (i % 2 ? QStringLiteral(".pdf") : QStringLiteral(".txt")), "%PDF-1.4");
    }
    for (int d = 0; d < 200; ++d) {
        const QString sub = QStringLiteral("%1/folder %2").arg(folder).arg(d);
        QDir().mkpath(sub);
        // Inside a subfolder, a number that divides by three gets .pdf and the others get .txt:
        // 0.pdf, 1.txt, 2.txt, 3.pdf.
        for (int i = 0; i < 100; ++i)
            writeFile(
                QStringLiteral("%1/%2.%3").arg(sub).arg(i).arg(i % 3 ? QStringLiteral("txt") : QStringLiteral("pdf")),
                "%PDF-1.4");
    }
    writeFile(done, {});
    return folder;
}

// The described walk: the folder and every child folder listed in full, one stat per entry.
int naiveWalk(const QString& folder)
{
    int seen = 0;
    // Hidden is included, so the .complete marker is counted with the rest.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        ++seen;
        // The walk goes only one level down. Calling size() on each inner entry makes it stat that
        // entry, and the test always adds one.
        if (entry.isDir())
            for (const QFileInfo& inner :
                 QDir(entry.filePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                seen += inner.size() >= 0 ? 1 : 0;
    }
    return seen;
}

void run(const QString& workDir, BenchmarkOutput& out)
{
    const QString folder = ensureFolders(benchmarkCorpusRoot(workDir));
    // FolderTree gets a scratch folder of its own under the work directory.
    FolderTree tree(workDir + QStringLiteral("/scratch"));
    // A Root node whose text is the folder path names the place whose children are read.
    FolderTree::Node place;
    place.text = folder;
    place.kind = FolderTree::Kind::Root;
    naiveWalk(folder);  // both walks find the folder in the page cache

    QElapsedTimer timer;
    timer.start();
    // Only this one call is timed for FolderTree.
    const FolderTree::Nodes children = tree.readChildren(place);
    const double ours = elapsedMs(timer);
    timer.restart();
    naiveWalk(folder);
    const double naive = elapsedMs(timer);

    out.figure("folder_nodes", static_cast<double>(children.size()));
    out.figure("folder_list_ms", ours);
    out.figure("folder_list_naive_ms", naive);
    // A value above one means readChildren took less time than the plain walk.
    out.figure("folder_list_speedup", naive / ours);
}

}  // namespace

extern const BenchmarkEntry folderListBenchmark;
// The extern declaration above gives this const object external linkage, so it can be found by
// name outside this file.
const BenchmarkEntry folderListBenchmark{"folder-list", run};
