#pragma once

#include "core/ReadLimits.h"

#include <QtGlobal>

// For the scope's life, reader processes misbehave on files named so (hang.pdf spins,
// stall-pages.pdf spins on page content, crash.pdf aborts) and may use `seconds` of
// processor time per file.
class MisbehavingReaders {
public:
    explicit MisbehavingReaders(int seconds) : before_(ReadLimits::standard())
    {
        qputenv("QUILLERY_WORKER_TEST", "1");
        limit(seconds);
    }
    ~MisbehavingReaders()
    {
        qunsetenv("QUILLERY_WORKER_TEST");
        ReadLimits::setStandard(before_);
    }
    MisbehavingReaders(const MisbehavingReaders&) = delete;
    MisbehavingReaders& operator=(const MisbehavingReaders&) = delete;

    void limit(int seconds) { ReadLimits::setStandard({seconds, before_.memoryMB}); }

private:
    ReadLimits before_;
};
