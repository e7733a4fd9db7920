#pragma once

#include "PdfInfoRow.h"

#include <QString>

#include <memory>

class QProcess;

// How long one file may take and how much memory a reader may use.
struct ReadLimits {
    int seconds = 20;
    int memoryMB = 2048;
};

// A reader of PDF information in a process of its own (quillery-cli in worker mode), so
// that a file that hangs the PDF engine, eats all memory or crashes it costs that file
// only. The process lives from one file to the next; one that overruns its time or dies
// is put down and a new one starts with the next file.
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
    Outcome read(const QString& path);

    // The worker program: quillery-cli beside the running program ($QUILLERY_WORKER
    // overrides); empty when there is none.
    static QString program();
    // The worker's side: rows for the paths read from standard input, one line each,
    // until the input ends.
    static int serve();

private:
    bool start();
    void stop();

    ReadLimits limits_;
    QString program_;
    std::unique_ptr<QProcess> process_;
};
