#pragma once

#include <QTimer>

#include <functional>

// The periodic record backup timer. It runs every `minutes` minutes only while enabled
// with a positive interval; modal commands pause it and resume it under the same rule.
class PeriodicBackup {
public:
    explicit PeriodicBackup(std::function<void()> tick);

    // Applies the settings and starts or stops the timer accordingly.
    void configure(bool every, int minutes);
    void pause();
    void resume();

    bool isActive() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

private:
    QTimer timer_;
    bool every_ = false;
    int minutes_ = 0;
};
