#pragma once

#include "core/FileLook.h"
#include "pdf/PdfInfoRow.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Catalogue;
class Ui;

// The refresh of every record's PDF information after a load, while the person works:
// the files are read on other threads, and what they gave is applied to the catalogue
// on the owner's thread, a batch at a time, to the records that still hold those files.
// Until it is applied a record shows what it held.
class BackgroundRefresh {
public:
    BackgroundRefresh() = default;
    ~BackgroundRefresh();
    BackgroundRefresh(const BackgroundRefresh&) = delete;
    BackgroundRefresh& operator=(const BackgroundRefresh&) = delete;

    // Starts over for the catalogue as it stands; a refresh still running is dropped.
    void start(const Catalogue& catalogue);
    // Applies what was read since the last call; false once all of it is applied.
    bool applyReady(Catalogue& catalogue, Ui& ui);
    // Waits for the rest and applies it, for work that needs every record's information;
    // the progress dialog's Cancel leaves the rest for later.
    void finish(Catalogue& catalogue, Ui& ui);
    // Stops reading; what was not applied stays unapplied.
    void cancel();
    bool running() const { return thread_.joinable(); }
    // Told when a refresh starts, so that someone calls applyReady until it ends.
    void setStartHandler(std::function<void()> handler) { started_ = std::move(handler); }

private:
    struct Target {
        std::uint64_t key;
        QString path;
    };
    struct Read {
        int target;
        PdfInfoRow row;
        FileStamp stamp;  // the file before it was read
    };
    // Whether the file changed after it was read: only this program's own writes are
    // looked for, so a refresh asks each file's facts once.
    bool changedSinceRead(const Read& read) const;

    std::vector<Target> targets_;
    std::thread thread_;
    std::mutex mutex_;
    std::deque<Read> ready_;
    std::condition_variable drained_;  // the owner took what was ready
    bool readingDone_ = false;
    std::atomic<bool> stop_{false};
    int applied_ = 0;
    quint64 writesBefore_ = 0;  // the files this program had written when the refresh began
    std::function<void()> started_;
};
