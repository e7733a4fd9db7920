#include "PeriodicBackup.h"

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
        timer_.start(minutes_ * 60000);
    else
        timer_.stop();
}
