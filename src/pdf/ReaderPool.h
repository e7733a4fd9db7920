#pragma once

#include "PdfReadWorker.h"

#include <cstdint>
#include <map>
#include <mutex>

// Reader processes for the threads of one run: each thread gets a reader of its own on
// its first task and keeps it for the next. A reader is never handed to another thread:
// it dies with the thread that started it.
class ReaderPool {
public:
    // Made on the thread that owns the run.
    explicit ReaderPool(const ReadLimits& limits = ReadLimits::standard());

    // Does one task on the calling thread's reader; as PdfReadWorker::collect.
    PdfReadWorker::Outcome run(const QJsonObject& task, double cpuSeconds, const std::function<bool()>& keepWaiting);

private:
    ReadLimits limits_;
    QString program_;
    std::mutex mutex_;
    std::map<std::uint64_t, std::unique_ptr<PdfReadWorker>> readers_;  // by thread serial
};
