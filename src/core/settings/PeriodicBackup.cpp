#include "PeriodicBackup.h"

#include <algorithm>
#include <limits>

PeriodicBackup::PeriodicBackup(std::function<void()> tick)
{
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
}

void PeriodicBackup::configure(bool every, int minutes)
{
    every_ = every;
    minutes_ = minutes;
    resume();
}

void PeriodicBackup::pause()
{
    timer_.stop();
}

void PeriodicBackup::resume()
{
    if (every_ && minutes_ > 0)
        // A timer counts at most 2^31 ms (about 24 days); longer intervals back up then.
        timer_.start(static_cast<int>(std::min<qint64>(qint64(minutes_) * 60000, std::numeric_limits<int>::max())));
    else
        timer_.stop();
}
