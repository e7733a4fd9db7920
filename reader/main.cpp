// quillery-reader: reads PDFs for Quillery and its command line, one task per line of
// standard input, one answer per line of standard output, until the input ends. The
// programs start it with the memory it may use and watch its processor time, so a
// hostile file costs this process and never theirs.
#include "core/LocalTimeZone.h"
#include "core/QuietQtMessages.h"
#include "pdf/ReaderTask.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Set in tests only: files named so make the reader spin (on any task, or on page
// content only), crash, or run out of memory.
void misbehaveForTests(const QJsonObject& task)
{
    if (qEnvironmentVariableIsEmpty("QUILLERY_WORKER_TEST"))
        return;
    const QString path = task.value(QStringLiteral("path")).toString();
    if (path.endsWith(QLatin1String("hang.pdf"))
        || (path.endsWith(QLatin1String("stall-pages.pdf"))
            && task.value(QStringLiteral("do")) != QLatin1String("info")))
        for (volatile unsigned spin = 0;;)
            spin = spin + 1;
    if (path.endsWith(QLatin1String("crash.pdf")))
        std::abort();
    if (path.endsWith(QLatin1String("greedy.pdf")))
        throw std::bad_alloc();
}

}  // namespace

int main(int argc, char* argv[])
{
    SettleLocalTimeZone();
    if (isatty(STDIN_FILENO) || (argc > 1 && std::string_view(argv[1]) != "--memory-mb")) {
        fputs("quillery-reader reads PDF files for quillery and quillery-cli, which start it;\n"
              "it is not meant to be run by hand.\n",
              stderr);
        return 2;
    }
    const QCoreApplication app(argc, argv);
    KeepQtMessagesQuiet();
    // What it needs of page content (a page count qpdf cannot give) it reads itself.
    ReaderTask::answerInThisProcess();
#ifndef __SANITIZE_ADDRESS__  // its shadow memory alone is far above any such limit
    const QStringList args = QCoreApplication::arguments();
    const qsizetype option = args.indexOf(QStringLiteral("--memory-mb"));
    const int megabytes = option < 0 ? 0 : args.value(option + 1).toInt();
    const rlim_t memory = static_cast<rlim_t>(std::max(256, megabytes)) * 1024 * 1024;
    const rlimit limit{memory, memory};
    setrlimit(RLIMIT_AS, &limit);
#endif
    // A reader never outlives the program it reads for. (It dies with the thread that
    // started it, so each reader serves one thread.)
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 1;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QJsonObject task = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        QByteArray answer;
        try {
            misbehaveForTests(task);
            answer = ReaderTask::lineOf(ReaderTask::answer(task));
        } catch (const std::bad_alloc&) {
            // An exit code of its own: the program then names the memory limit, not a crash.
            std::_Exit(ReaderTask::kOutOfMemoryExit);
        }
        std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()), stdout);
        std::fflush(stdout);
    }
    return 0;
}
