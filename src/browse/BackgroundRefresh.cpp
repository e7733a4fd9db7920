#include "BackgroundRefresh.h"

#include "PdfInfoRefresh.h"
#include "RecordInfo.h"
#include "core/Catalogue.h"
#include "core/Ui.h"
#include "core/WholeFileWrite.h"
#include "pdf/PdfInfoReader.h"

namespace {

constexpr size_t kMostWaiting = 4096;

}  // namespace

BackgroundRefresh::~BackgroundRefresh()
{
    cancel();
}

void BackgroundRefresh::cancel()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ready_.clear();
    targets_.clear();
}

void BackgroundRefresh::start(const Catalogue& catalogue)
{
    cancel();
    for (int node = 0; node < catalogue.size(); ++node)
        if (const QString path = RefreshedPath(catalogue, node); !path.isEmpty())
            targets_.push_back({catalogue.node(node).key, path});
    stop_ = false;
    readingDone_ = false;
    applied_ = 0;
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(targets_.size()));
    for (const Target& target : targets_)
        paths << target.path;
    writesBefore_ = WholeFilesWritten();
    thread_ = std::thread([this, paths] {
        BulkRead how = BulkRead::stoppedBy([this] { return !stop_; });
        int unread = -1;  // told just before its row comes
        how.problem = [&unread](int n, const QString&) { unread = n; };
        FileStamp before;
        how.stamped = [&before](int, const FileStamp& stamp) { before = stamp; };
        ReadPdfInfoInOrder(
            paths,
            [&](int n, const PdfInfoRow& row) {
                if (n == unread)
                    return;  // the reader gave up on it: what the record holds stays
                // Rows found in the cache come far faster than the owner applies them:
                // only so many wait, so that the refresh holds no second catalogue.
                std::unique_lock lock(mutex_);
                while (ready_.size() >= kMostWaiting && !stop_)
                    drained_.wait_for(lock, std::chrono::milliseconds(50));
                ready_.push_back({n, row, before});
            },
            how);
        std::lock_guard lock(mutex_);
        readingDone_ = true;
    });
    if (started_)
        started_();
}

bool BackgroundRefresh::changedSinceRead(const Read& read) const
{
    // The record dialog, encryption and compression write into files as the refresh runs.
    return WholeFilesWritten() != writesBefore_
        && FileStamp::of(targets_[static_cast<size_t>(read.target)].path) != read.stamp;
}

bool BackgroundRefresh::applyReady(Catalogue& catalogue, Ui& ui)
{
    if (!thread_.joinable())
        return false;
    std::deque<Read> batch;
    bool readingDone = false;
    {
        std::lock_guard lock(mutex_);
        batch.swap(ready_);
        readingDone = readingDone_;
    }
    drained_.notify_one();
    for (const Read& read : batch) {
        const Target& target = targets_[static_cast<size_t>(read.target)];
        const int node = catalogue.indexOfKey(target.key);
        // A record deleted, given another file or whose file changed meanwhile keeps what
        // it holds now.
        if (node < 0 || RefreshedPath(catalogue, node) != target.path || changedSinceRead(read))
            continue;
        RecordRow row = catalogue.row(node);
        ApplyPdfInfo(row, read.row, true);
        catalogue.setRow(node, row);
    }
    applied_ += static_cast<int>(batch.size());
    const int total = static_cast<int>(targets_.size());
    if (!readingDone) {
        ui.setProgress(applied_, total);
        return true;
    }
    thread_.join();
    targets_.clear();
    ui.setProgress(0, 0);
    return false;
}

void BackgroundRefresh::finish(Catalogue& catalogue, Ui& ui)
{
    if (!running())
        return;
    const BusyScope busy(ui);
    ui.allowCancel(true);
    ui.progress(QStringLiteral("Reading PDF Information, Please Wait..."));
    while (applyReady(catalogue, ui) && !ui.cancelRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ui.allowCancel(false);
    ui.hideProgress();
}
