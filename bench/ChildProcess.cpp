/*
 * Runs external programs to completion and measures their wall-clock and processor time, for
 * benchmarks that compare commands. RunChild spawns one program with its output discarded and
 * reaps it with wait4 to read its resource use. BestOfRuns repeats RunChild and keeps the cheapest
 * run. CpuMsSoFar reports processor time spent in this process and its reaped children.
 */
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <ctime>
#include <vector>

extern char** environ;

namespace {

double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_usec) / 1000;
}

}  // namespace

ChildCost RunChild(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // argv points into the byte arrays in texts, which must outlive the spawn call.
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors go to /dev/null, so writing them to a terminal does not weigh on the
    // timing.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildCost cost;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    // posix_spawn takes the program as a path with no search, so program must name the file
    // itself.
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On failure to spawn or to reap, the returned cost keeps exitStatus -1, so ran() is false.
    if (spawned != 0)
        return cost;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return cost;
    cost.wallMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    cost.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    // A program ended by a signal reports -1; that and any nonzero exit both count as not ran.
    cost.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

ChildCost BestOfRuns(int runs, const QString& program, const QStringList& arguments)
{
    ChildCost best;
    for (int run = 0; run < runs; ++run) {
        const ChildCost cost = RunChild(program, arguments);
        if (!cost.ran())
            return cost;
        // Lowest processor time wins; the first successful run replaces the starting -1.
        if (best.cpuMs < 0 || cost.cpuMs < best.cpuMs)
            best = cost;
    }
    return best;
}

double CpuMsSoFar()
{
    timespec own{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return static_cast<double>(own.tv_sec) * 1000 + static_cast<double>(own.tv_nsec) / 1e6
        + milliseconds(children.ru_utime) + milliseconds(children.ru_stime);
}

QString ProgramBeside(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}
