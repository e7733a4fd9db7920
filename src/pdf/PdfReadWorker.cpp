#include "PdfReadWorker.h"

#include "ReaderTask.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <ctime>

namespace {

// The clock gives up on a task only at this many times its processor time: a loaded
// machine may take that much longer over a good file.
constexpr int kClockTimesProcessorTime = 10;

}  // namespace

PdfReadWorker::PdfReadWorker(const ReadLimits& limits, QString program) : limits_(limits), program_(std::move(program))
{
}

PdfReadWorker::~PdfReadWorker()
{
    stop();
}

QString PdfReadWorker::program()
{
    const QString chosen = qEnvironmentVariable("QUILLERY_WORKER");
    const QString path = !chosen.isEmpty() ? chosen
        : QCoreApplication::instance()     ? QCoreApplication::applicationDirPath() + QStringLiteral("/quillery-reader")
                                           : QString();
    return !path.isEmpty() && QFileInfo(path).isExecutable() ? path : QString();
}

bool PdfReadWorker::pageContentReadable()
{
    return !program().isEmpty() || ReaderTask::answersPageContentHere();
}

QString PdfReadWorker::noReaderProblem()
{
    return QStringLiteral("the PDF reader (quillery-reader) could not be started");
}

bool PdfReadWorker::start()
{
    if (process_ && process_->state() == QProcess::Running)
        return true;
    if (program_.isEmpty())
        return false;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // OCR runs one thread a reader: the readers already run one to a core.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process_->setProcessEnvironment(environment);
    process_->start(program_, {QStringLiteral("--memory-mb"), QString::number(limits_.memoryMB)});
    cpuAtLastAnswer_ = 0;
    if (process_->waitForStarted(10000))
        return true;
    process_.reset();
    return false;
}

void PdfReadWorker::stop()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(2000);
    }
    process_.reset();
}

void PdfReadWorker::send(const Request& request)
{
    if (!start())
        return;
    process_->write(ReaderTask::lineOf(request.task));
    // Without an event loop the request would wait in the buffer until the next wait for
    // an answer, and the reader would run dry meanwhile. (Answers are taken in meanwhile.)
    process_->waitForBytesWritten(1000);
}

void PdfReadWorker::submit(const QJsonObject& task, double cpuSeconds)
{
    queue_.push_back({task, cpuSeconds > 0 ? cpuSeconds : limits_.seconds});
    send(queue_.back());
}

double PdfReadWorker::cpuUsed() const
{
    clockid_t clock{};
    timespec used{};
    if (!process_ || clock_getcpuclockid(static_cast<pid_t>(process_->processId()), &clock) != 0
        || clock_gettime(clock, &used) != 0)
        return -1;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

PdfReadWorker::Outcome PdfReadWorker::giveUp(const QString& problem, bool goOn)
{
    stop();
    queue_.pop_front();
    // The files behind it go to a new process, unless the whole run stops.
    if (goOn)
        for (const Request& request : queue_)
            send(request);
    else
        queue_.clear();
    return {{}, problem};
}

PdfReadWorker::Outcome PdfReadWorker::collect(const std::function<bool()>& keepWaiting)
{
    if (!process_) {
        // No reader could be started: work here where this program can. (One that died is
        // replaced below, never worked for here: the file it died on may be the next one.)
        const Request request = queue_.front();
        queue_.pop_front();
        if (std::optional<QJsonObject> here = ReaderTask::answeredHere(request.task))
            return {std::move(*here), {}};
        return {{}, noReaderProblem()};
    }
    const double cpuSeconds = queue_.front().cpuSeconds;
    const auto clockSeconds = static_cast<qint64>(cpuSeconds * kClockTimesProcessorTime);
    const QDeadlineTimer deadline(std::chrono::seconds(std::max<qint64>(1, clockSeconds)));
    while (!process_->canReadLine()) {
        if (!keepWaiting())
            return giveUp(QStringLiteral("the reading was stopped"), false);
        if (process_->state() != QProcess::Running)
            return giveUp(process_->exitStatus() == QProcess::NormalExit
                                  && process_->exitCode() == ReaderTask::kOutOfMemoryExit
                              ? QStringLiteral("reading it needed more than %1 MB of memory").arg(limits_.memoryMB)
                              : QStringLiteral("the PDF reader stopped while reading it"));
        if (const double used = cpuUsed(); used >= 0 && used - cpuAtLastAnswer_ > cpuSeconds)
            return giveUp(QStringLiteral("reading it took more than %1 seconds of processor time").arg(cpuSeconds));
        if (deadline.hasExpired())
            return giveUp(QStringLiteral("reading it took longer than %1 seconds").arg(clockSeconds));
        process_->waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 40)));
    }
    const QJsonDocument answer = QJsonDocument::fromJson(process_->readLine());
    if (!answer.isObject())
        return giveUp(QStringLiteral("the PDF reader gave no answer for it"));
    cpuAtLastAnswer_ = std::max(cpuAtLastAnswer_, cpuUsed());
    queue_.pop_front();
    return {answer.object(), {}};
}

PdfReadWorker::Outcome RunReaderTaskAside(const QJsonObject& task, double cpuSeconds,
                                          const std::function<void()>& waiting)
{
    thread_local std::unique_ptr<PdfReadWorker> reader;
    if (!reader || !(reader->limits() == ReadLimits::standard()))
        reader = std::make_unique<PdfReadWorker>(ReadLimits::standard(), PdfReadWorker::program());
    reader->submit(task, cpuSeconds);
    return reader->collect([&waiting] {
        if (waiting)
            waiting();
        return true;
    });
}
