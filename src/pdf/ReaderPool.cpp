#include "ReaderPool.h"

ReaderPool::ReaderPool(const ReadLimits& limits) : limits_(limits), program_(PdfReadWorker::program()) {}

PdfReadWorker::Outcome ReaderPool::run(const QJsonObject& task, double cpuSeconds,
                                       const std::function<bool()>& keepWaiting)
{
    std::unique_ptr<PdfReadWorker> reader;
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            reader = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!reader)
        reader = std::make_unique<PdfReadWorker>(limits_, program_);
    reader->submit(task, cpuSeconds);
    PdfReadWorker::Outcome outcome = reader->collect(keepWaiting);
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(reader));
    return outcome;
}
