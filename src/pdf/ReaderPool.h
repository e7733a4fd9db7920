#pragma once

#include "PdfReadWorker.h"

#include <mutex>
#include <vector>

// Reader processes shared by the threads of one run, each doing one task at a time. A
// reader goes back to the pool after its task, so its process serves the next one.
class ReaderPool {
public:
    // Made on the thread that owns the run.
    explicit ReaderPool(const ReadLimits& limits = ReadLimits::standard());

    // Does one task on a free reader, from any thread; as PdfReadWorker::collect.
    PdfReadWorker::Outcome run(const QJsonObject& task, double cpuSeconds, const std::function<bool()>& keepWaiting);

private:
    ReadLimits limits_;
    QString program_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<PdfReadWorker>> idle_;
};
