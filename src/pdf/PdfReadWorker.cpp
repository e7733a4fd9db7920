#include "PdfReadWorker.h"

#include "PdfInfoReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

const char* const kWorkerFlag = "--pdf-worker";

QByteArray requestLine(const QString& path, const QString& password)
{
    QJsonObject request{{"path", path}};
    if (!password.isEmpty())
        request.insert(QStringLiteral("password"), password);
    return QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray rowLine(const PdfInfoRow& row)
{
    QJsonArray fields;
    for (const QString& field : row.fields)
        fields.append(field);
    return QJsonDocument(QJsonObject{{"row", fields}}).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<PdfInfoRow> rowOf(const QByteArray& line)
{
    const QJsonArray fields = QJsonDocument::fromJson(line).object().value(QStringLiteral("row")).toArray();
    if (fields.size() != PdfInfoRow::size())
        return std::nullopt;
    PdfInfoRow row;
    for (int i = 0; i < PdfInfoRow::size(); ++i)
        row.fields[static_cast<size_t>(i)] = fields.at(i).toString();
    return row;
}

// Set in tests only: files named so make the worker hang or crash.
void misbehaveForTests(const QString& path)
{
    if (qEnvironmentVariableIsEmpty("QUILLERY_WORKER_TEST"))
        return;
    if (path.endsWith(QLatin1String("hang.pdf")))
        std::this_thread::sleep_for(std::chrono::hours(1));
    if (path.endsWith(QLatin1String("crash.pdf")))
        std::abort();
}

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
        : QCoreApplication::instance()     ? QCoreApplication::applicationDirPath() + QStringLiteral("/quillery-cli")
                                           : QString();
    return !path.isEmpty() && QFileInfo(path).isExecutable() ? path : QString();
}

bool PdfReadWorker::start()
{
    if (process_ && process_->state() == QProcess::Running)
        return true;
    if (program_.isEmpty())
        return false;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(program_, {QString::fromLatin1(kWorkerFlag), QString::number(limits_.memoryMB)});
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
    process_->write(requestLine(request.path, request.password));
    // Without an event loop the request would wait in the buffer until the next wait for
    // an answer, and the reader would run dry meanwhile. (Answers are taken in meanwhile.)
    process_->waitForBytesWritten(1000);
}

void PdfReadWorker::submit(const QString& path, const QString& password)
{
    queue_.push_back({path, password});
    send(queue_.back());
}

PdfReadWorker::Outcome PdfReadWorker::giveUp(const QString& problem, bool goOn)
{
    stop();
    const QString path = queue_.front().path;
    queue_.pop_front();
    // The files behind it go to a new process, unless the whole run stops.
    if (goOn)
        for (const Request& request : queue_)
            send(request);
    else
        queue_.clear();
    return {UnreadablePdfInfo(path), problem};
}

PdfReadWorker::Outcome PdfReadWorker::collect(const std::function<bool()>& keepWaiting)
{
    if (!process_) {
        // No reader could be started: read here. (One that died is replaced below, never
        // read for here: the file it died on may be the next one.)
        const Request request = queue_.front();
        queue_.pop_front();
        return {ReadPdfInfo(request.path, request.password), {}};
    }
    const QDeadlineTimer deadline(std::chrono::seconds(limits_.seconds));
    while (!process_->canReadLine()) {
        if (!keepWaiting())
            return giveUp(QStringLiteral("the reading was stopped"), false);
        if (process_->state() != QProcess::Running)
            return giveUp(QStringLiteral("the PDF reader stopped while reading it"));
        if (deadline.hasExpired())
            return giveUp(QStringLiteral("reading it took longer than %1 seconds").arg(limits_.seconds));
        process_->waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 40)));
    }
    std::optional<PdfInfoRow> row = rowOf(process_->readLine());
    if (!row)
        return giveUp(QStringLiteral("the PDF reader gave no answer for it"));
    queue_.pop_front();
    return {std::move(*row), {}};
}

int PdfReadWorker::serve()
{
#ifndef __SANITIZE_ADDRESS__  // its shadow memory alone is far above any such limit
    const QStringList args = QCoreApplication::arguments();
    const qsizetype flag = args.indexOf(QString::fromLatin1(kWorkerFlag));
    const rlim_t memory = static_cast<rlim_t>(std::max(256, args.value(flag + 1).toInt())) * 1024 * 1024;
    const rlimit limit{memory, memory};
    setrlimit(RLIMIT_AS, &limit);
#endif
    // A reader never outlives the program it reads for.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 1;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        const QString path = request.value(QStringLiteral("path")).toString();
        misbehaveForTests(path);
        const QByteArray answer = rowLine(ReadPdfInfo(path, request.value(QStringLiteral("password")).toString()));
        std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()), stdout);
        std::fflush(stdout);
    }
    return 0;
}
