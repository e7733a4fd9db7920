#pragma once

#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs `work(i)` for i = 0 ... count - 1 on every core and hands the results to
// `apply(i, result)` on the calling thread, in order. Work runs at most `ahead` items past
// the one waiting to be applied, so results never pile up. `keepGoing` is asked before
// each result and every few milliseconds while one is awaited; false stops the run.
// Returns the number of results applied.
template <typename Result>
int RunInOrder(int count, const std::function<Result(int)>& work, const std::function<void(int, Result&)>& apply,
               const std::function<bool()>& keepGoing, int ahead)
{
    std::vector<std::optional<Result>> results(static_cast<size_t>(std::max(0, count)));
    std::mutex mutex;
    std::condition_variable changed;
    int next = 0, applied = 0;
    bool stop = false;
    const auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || next >= count || next < applied + ahead; });
            if (stop || next >= count)
                return;
            const int i = next++;
            lock.unlock();
            Result result = work(i);
            lock.lock();
            results[static_cast<size_t>(i)] = std::move(result);
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    // Whatever way the run ends, an exception from `apply` included, the workers stop first.
    const auto stopWorkers = [&] {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& t : threads)
            if (t.joinable())
                t.join();
    };
    const auto stopper = qScopeGuard(stopWorkers);
    for (int t = 0; t < std::clamp(QThread::idealThreadCount(), 1, std::max(1, count)); ++t)
        threads.emplace_back(worker);
    for (;;) {
        if (keepGoing && !keepGoing())
            break;
        std::unique_lock lock(mutex);
        if (applied >= count)
            break;
        const auto index = static_cast<size_t>(applied);
        bool going = true;
        while (going && !results[index]) {
            changed.wait_for(lock, std::chrono::milliseconds(30));
            if (!results[index] && keepGoing) {
                lock.unlock();
                going = keepGoing();
                lock.lock();
            }
        }
        if (!going)
            break;
        Result result = std::move(*results[index]);
        results[index].reset();
        lock.unlock();
        apply(applied, result);
        lock.lock();
        ++applied;
        changed.notify_all();
    }
    return applied;
}
