#include "ReadLimits.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> standardSeconds{ReadLimits{}.seconds};
std::atomic<int> standardMemoryMB{ReadLimits{}.memoryMB};

}  // namespace

ReadLimits ReadLimits::standard()
{
    return {standardSeconds.load(), standardMemoryMB.load()};
}

void ReadLimits::setStandard(const ReadLimits& limits)
{
    // A reader needs some time and room to read anything at all.
    standardSeconds = std::max(1, limits.seconds);
    standardMemoryMB = std::max(256, limits.memoryMB);
}
