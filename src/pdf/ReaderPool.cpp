#include "ReaderPool.h"

#include <atomic>

namespace {

// A number for the calling thread that no other thread ever had: thread ids are used
// again, and a new thread must not take the reader of one that ended.
std::uint64_t threadSerial()
{
    static std::atomic<std::uint64_t> next{1};
    thread_local const std::uint64_t serial = next++;
    return serial;
}

}  // namespace

ReaderPool::ReaderPool(const ReadLimits& limits) : limits_(limits), program_(PdfReadWorker::program()) {}

PdfReadWorker::Outcome ReaderPool::run(const QJsonObject& task, double cpuSeconds,
                                       const std::function<bool()>& keepWaiting)
{
    PdfReadWorker* reader = nullptr;
    {
        const std::lock_guard lock(mutex_);
        std::unique_ptr<PdfReadWorker>& own = readers_[threadSerial()];
        if (!own)
            own = std::make_unique<PdfReadWorker>(limits_, program_);
        reader = own.get();
    }
    reader->submit(task, cpuSeconds);
    return reader->collect(keepWaiting);
}
