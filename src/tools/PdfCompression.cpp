/*
 * Compresses PDF files in place, keeping a compressed copy only when it is smaller and reopens
 * with the same page count. compressAll first walks the list on the calling thread, dropping
 * invalid and repeated files and asking for passwords. It then runs CompressPdf on worker threads
 * that pull indices from a shared counter. Each worker stores its outcome in a vector indexed by
 * the file's list position under a mutex, while the calling thread shows each file in list order
 * and watches for cancel. Periodic backup is paused for the whole run.
 */
#include "PdfCompression.h"

#include "core/Ui.h"
#include "core/WholeFileWrite.h"
#include "core/WorkFrame.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "pdf/FileFacts.h"
#include "pdf/PdfCollectors.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <future>

namespace {

// Opens a file, with its password when it is locked; 0 when it does not open.
int load(PdfLibrary& library, const QString& file, const QString& password)
{
    const PdfLibrary::LoadResult loaded = library.Load(file);
    if (loaded.status == PdfLibrary::LoadResult::Ok)
        return loaded.document;
    // A locked file opens only when the password matches as some level of password; any other load
    // status gives 0.
    if (loaded.status == PdfLibrary::LoadResult::NeedsPassword
        && library.SetPassword(password) != PdfLibrary::PasswordMatch::None)
        return loaded.document;
    return 0;
}

// Marks the outcome Failed and sets the size after to the size before, so size totals treat the
// file as untouched.
CompressedFile failed(CompressedFile file, const QString& reason)
{
    file.result = CompressedFile::Failed;
    file.reason = reason;
    file.bytesAfter = file.bytesBefore;  // the file stands as it was
    return file;
}

}  // namespace

bool CompressionResult::failedAny() const
{
    return std::any_of(files.begin(), files.end(),
                       [](const CompressedFile& f) { return f.result == CompressedFile::Failed; });
}

// Covers all four results; any other value gives an empty string.
QString CompressionResultName(CompressedFile::Result result)
{
    switch (result) {
    case CompressedFile::Compressed: return QStringLiteral("compressed");
    case CompressedFile::NotSmaller: return QStringLiteral("not smaller");
    case CompressedFile::Skipped: return QStringLiteral("skipped");
    case CompressedFile::Failed: return QStringLiteral("failed");
    }
    return {};
}

CompressedFile CompressPdf(const QString& file, const QString& password)
{
    // Starts as NotSmaller with the current size; the size after is filled in only once a copy
    // exists.
    CompressedFile outcome{file, CompressedFile::NotSmaller, QFileInfo(file).size(), 0, {}};
    PdfLibrary library;
    if (load(library, file, password) == 0)
        return failed(outcome, QStringLiteral("it could not be opened"));
    const int pages = library.PageCount();
    if (!library.CompressContent())
        return failed(outcome, QStringLiteral("it could not be opened"));
    // Written aside first: the file is replaced only by a smaller copy that reads back whole.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("compressed.pdf"));
    if (!scratch.isValid())
        return failed(outcome, QStringLiteral("no temporary folder could be made"));
    if (const FileWritten written = library.SaveToFile(copy); !written)
        return failed(outcome, QStringLiteral("the compressed copy could not be written: ") + written.reason);
    // With 500000 bytes before and 520000 in the copy, the result stays NotSmaller, the size after
    // is reset to 500000 and the file is left alone.
    outcome.bytesAfter = QFileInfo(copy).size();
    if (outcome.bytesAfter >= outcome.bytesBefore) {
        outcome.bytesAfter = outcome.bytesBefore;
        return outcome;
    }
    // A fresh library reopens the copy with the same password, so a copy that saves but does not
    // load or loses pages never replaces the file.
    PdfLibrary check;
    if (load(check, copy, password) == 0 || check.PageCount() != pages)
        return failed(outcome, QStringLiteral("the compressed copy did not read back whole; the file is unchanged"));
    // Checked only after the copy is proven, so a read-only file is reported as failed, not
    // skipped.
    if (FileFacts::isReadOnly(file))
        return failed(outcome, QStringLiteral("the file is read-only"));
    // The temporary folder, and the copy in it, are removed when scratch goes out of scope after
    // this copy.
    if (const FileWritten written = CopyFileWhole(copy, file); !written)
        return failed(outcome, QStringLiteral("it could not be replaced: ") + written.reason);
    outcome.result = CompressedFile::Compressed;
    return outcome;
}

namespace {

CompressionResult compressAll(Workspace& workspace, const QStringList& files)
{
    Ui& ui = workspace.ui;
    CompressionResult result;
    // Both guards hold for the whole function, so backup stays paused until every worker has
    // finished.
    const PeriodicBackup::Paused paused(workspace.periodicBackup);
    const WorkFrame frame(workspace, QStringLiteral("Compressing PDF Files..."),
                          QStringLiteral("Compressing PDF Files, Please Wait..."));
    // What each file needs is settled here, passwords included; the work then runs on
    // every core.
    result.files.resize(static_cast<size_t>(files.size()));
    // One password per list position, so the workers never touch the UI.
    std::vector<QString> passwords(static_cast<size_t>(files.size()), QStringLiteral(" "));
    std::vector<int> work;
    QSet<QString> seen;
    std::vector<char> encrypted(static_cast<size_t>(files.size()), 0);
    // Runs on the calling thread because it may open password dialogs; files that return early
    // keep the Skipped result with their reason.
    ReadPdfInfoInOrder(files, [&](int i, const PdfInfoRow& info) {
        CompressedFile& f = result.files[static_cast<size_t>(i)];
        f.file = files.at(i);
        if (!info.isValid()) {
            f.reason = QStringLiteral("not a valid PDF file");
            return;
        }
        // The same file twice (two records, or a link) is compressed once.
        const QString canonical = QFileInfo(f.file).canonicalFilePath();
        if (seen.contains(canonical)) {
            f.reason = QStringLiteral("listed twice; compressed once");
            return;
        }
        seen.insert(canonical);
        encrypted[static_cast<size_t>(i)] = info.isEncrypted();
        if (info[PdfField::UserPassword] == QLatin1String("Yes")) {
            const std::optional<QString> password = CategoryLock::askDocumentPassword(f.file, ui);
            if (!password) {
                f.reason = QStringLiteral("no password given");
                return;
            }
            passwords[static_cast<size_t>(i)] = *password;
        }
        work.push_back(i);
    });

    ui.allowCancel(true);
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::future<void>> workers;
    std::vector<std::optional<CompressedFile>> done(files.size());
    std::mutex mutex;
    // Spawns one worker per core even for fewer files; the extra workers find no index and return
    // at once.
    for (int w = 0; w < std::max(1, QThread::idealThreadCount()); ++w) {
        workers.push_back(std::async(std::launch::async, [&] {
            for (size_t k = next++; k < work.size() && !stop; k = next++) {
                const int i = work[k];
                CompressedFile outcome;
                // A throw becomes that file's Failed outcome instead of ending the worker's loop
                // and losing its later files.
                try {
                    outcome = CompressPdf(files.at(i), passwords[static_cast<size_t>(i)]);
                } catch (const std::exception& error) {
                    outcome = failed({files.at(i), CompressedFile::Failed, QFileInfo(files.at(i)).size(), 0, {}},
                                     QString::fromLocal8Bit(error.what()));
                }
                const std::lock_guard lock(mutex);
                done[static_cast<size_t>(i)] = std::move(outcome);
            }
        }));
    }
    const auto finished = [&](int i) {
        const std::lock_guard lock(mutex);
        return done[static_cast<size_t>(i)].has_value();
    };
    // A zero-length wait tells whether each worker has returned, without blocking.
    const auto workersIdle = [&] {
        return std::all_of(workers.begin(), workers.end(), [](const std::future<void>& worker) {
            return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    };
    // Reported in list order, while the person may cancel the files not yet begun.
    for (const int i : work) {
        ui.progress(QStringLiteral("Compressing PDF File:\n\n") + files.at(i));
        // Waits for file i, or, after a cancel, only until every worker has returned; after that
        // the remaining files pass at once.
        while (!finished(i) && !(stop && workersIdle())) {
            if (ui.cancelRequested())
                stop = true;
            QThread::msleep(20);
        }
    }
    for (auto& worker : workers)
        worker.get();
    ui.allowCancel(false);
    // Files never started keep their default Skipped result, now with a reason.
    for (const int i : work) {
        if (done[static_cast<size_t>(i)])
            result.files[static_cast<size_t>(i)] = *done[static_cast<size_t>(i)];
        else
            result.files[static_cast<size_t>(i)].reason = QStringLiteral("cancelled before it began");
    }
    result.cancelled = stop;
    // A message is set only on a clean, uncancelled run; CompressedWithEncrypted wins when any
    // encrypted file was actually replaced.
    if (!result.failedAny() && !result.cancelled)
        // The warning is about encrypted files that were rewritten, not about ones left alone.
        result.shown = std::any_of(work.begin(), work.end(),
                                   [&](int i) {
                                       return encrypted[static_cast<size_t>(i)]
                                           && result.files[static_cast<size_t>(i)].result == CompressedFile::Compressed;
                                   })
            ? Msg::CompressedWithEncrypted
            : Msg::CompressDone;
    return result;
}

}  // namespace

CompressionResult CompressPdfs(Workspace& workspace, const QStringList& files)
{
    // An empty list shows ChooseRecordFirst; both paths return through ShowClosingMessage.
    if (files.isEmpty()) {
        CompressionResult none;
        none.shown = Msg::ChooseRecordFirst;
        return ShowClosingMessage(workspace.ui, none);
    }
    return ShowClosingMessage(workspace.ui, compressAll(workspace, files));
}
