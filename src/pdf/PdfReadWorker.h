#pragma once

#include "PdfInfoRow.h"
#include "core/ReadLimits.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QProcess;

// A reader of PDF information in a process of its own (quillery-cli in worker mode), so
// that a file that hangs the PDF engine, eats all memory or crashes it costs that file
// only. The process lives from one file to the next and keeps the files handed to it in a
// queue, so it never waits for the next one; one that overruns its time or dies is put
// down, and a new one takes the files that were still queued.
class PdfReadWorker {
public:
    // `program` is what program() found, worked out once on the thread that owns the run.
    PdfReadWorker(const ReadLimits& limits, QString program);
    ~PdfReadWorker();
    PdfReadWorker(const PdfReadWorker&) = delete;
    PdfReadWorker& operator=(const PdfReadWorker&) = delete;

    struct Outcome {
        PdfInfoRow row;
        QString problem;  // why the file could not be read to the end; empty when it was
    };
    // Queues a file; `password` is tried on it (blank: none).
    void submit(const QString& path, const QString& password = {});
    // The outcome for the oldest file queued. `keepWaiting` is asked every few
    // milliseconds while the reader works; false gives up on the file.
    Outcome collect(const std::function<bool()>& keepWaiting);
    const ReadLimits& limits() const { return limits_; }

    // The worker program: quillery-cli beside the running program ($QUILLERY_WORKER
    // overrides); empty when there is none.
    static QString program();
    // The worker's side: rows for the requests read from standard input, one line each,
    // until the input ends.
    static int serve();

private:
    struct Request {
        QString path;
        QString password;
    };
    bool start();
    void stop();
    void send(const Request& request);
    // Puts the process down and gives the oldest file the unreadable row; the files
    // queued behind it go to a new process when `goOn`, else they are dropped.
    Outcome giveUp(const QString& problem, bool goOn = true);

    ReadLimits limits_;
    QString program_;
    std::unique_ptr<QProcess> process_;
    std::deque<Request> queue_;
};
