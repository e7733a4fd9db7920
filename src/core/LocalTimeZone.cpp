#include "LocalTimeZone.h"

#include <cstdlib>
#include <unistd.h>

void SettleLocalTimeZone()
{
    constexpr const char* kSystemZone = "/etc/localtime";
    if (std::getenv("TZ") == nullptr && ::access(kSystemZone, R_OK) == 0)
        ::setenv("TZ", ":/etc/localtime", 0);
}
