#pragma once

#include "core/ReadLimits.h"

#include <QJsonObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QProcess;

// A reader of PDF files in a process of its own (quillery-reader), doing the
// tasks of ReaderTask, so that a file that hangs the PDF engine, eats all memory or
// crashes it costs that task only. The process lives from one task to the next and keeps
// the tasks handed to it in a queue, so it never waits for the next one; one that
// overruns its processor time (or, far later, its time on the clock) or dies is put down,
// and a new one takes the tasks that were still queued.
class PdfReadWorker {
public:
    // `program` is what program() found, worked out once on the thread that owns the run.
    PdfReadWorker(const ReadLimits& limits, QString program);
    ~PdfReadWorker();
    PdfReadWorker(const PdfReadWorker&) = delete;
    PdfReadWorker& operator=(const PdfReadWorker&) = delete;

    struct Outcome {
        QJsonObject answer;
        QString problem;  // why the task could not be done; empty when it was
    };
    // Queues a task, which may use `cpuSeconds` of processor time (0: the limits' time).
    void submit(const QJsonObject& task, double cpuSeconds = 0);
    // The outcome of the oldest task queued. `keepWaiting` is asked every few
    // milliseconds while the reader works; false gives up on the task at once.
    Outcome collect(const std::function<bool()>& keepWaiting);
    const ReadLimits& limits() const { return limits_; }

    // The reader program: quillery-reader beside the running program ($QUILLERY_WORKER
    // overrides); empty when there is none.
    static QString program();
    // Whether page content can be read at all: a reader program is there, or this program
    // reads page content itself.
    static bool pageContentReadable();
    // What is said of a task no reader could be started for.
    static QString noReaderProblem();

private:
    struct Request {
        QJsonObject task;
        double cpuSeconds = 0;
    };
    bool start();
    void stop();
    void send(const Request& request);
    // The processor time the reader has used, in seconds; -1 when it cannot be told.
    double cpuUsed() const;
    // Puts the process down and drops the oldest task; the tasks queued behind it go to
    // a new process when `goOn`, else they are dropped too.
    Outcome giveUp(const QString& problem, bool goOn = true);

    ReadLimits limits_;
    QString program_;
    std::unique_ptr<QProcess> process_;
    std::deque<Request> queue_;
    double cpuAtLastAnswer_ = 0;
};

// One task done as single reads are done: in a reader process kept on the calling thread
// for the next one (starting one costs more than most tasks), within the standard limits.
// `waiting` runs every few milliseconds meanwhile, on the calling thread (a window keeps
// itself painted there).
PdfReadWorker::Outcome RunReaderTaskAside(const QJsonObject& task, double cpuSeconds = 0,
                                          const std::function<void()>& waiting = {});
