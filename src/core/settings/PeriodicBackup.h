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

    // Paused for a scope: modal commands hold one while their dialog is open.
    class Paused {
    public:
        explicit Paused(PeriodicBackup& backup) : backup_(backup) { backup_.pause(); }
        ~Paused() { backup_.resume(); }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        PeriodicBackup& backup_;
    };

    bool isActive() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

private:
    QTimer timer_;
    bool every_ = false;
    int minutes_ = 0;
};
