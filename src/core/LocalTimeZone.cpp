#include "LocalTimeZone.h"

#include <cstdlib>
#include <unistd.h>

void SettleLocalTimeZone()
{
    // ":" and a path name the zone file itself.
    if (std::getenv("TZ") == nullptr && ::access("/etc/localtime", R_OK) == 0)
        ::setenv("TZ", ":/etc/localtime", 0);
}
