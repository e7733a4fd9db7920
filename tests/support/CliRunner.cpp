/*
 * Runs the command-line program as a child process with a given home, optionally capping file
 * sizes. It returns the exit code with both outputs decoded as UTF-8.
 */
#include "CliRunner.h"

#include <QProcess>

#include <csignal>

#include <sys/resource.h>

QString cliProgram()
{
    return QStringLiteral(QUILLERY_CLI);
}

CliResult runCli(const QString& home, const QStringList& args, const QByteArray& input, qint64 fileSizeLimit)
{
    QProcess process;
    if (fileSizeLimit >= 0) {
        // The modifier runs in the child before the program starts, so the limit binds that
        // program and what it starts, not the test process.
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        });
    }
    process.setProgram(cliProgram());
    process.setArguments(QStringList{QStringLiteral("--home"), home} + args);
    process.start();
    process.write(input);
    process.closeWriteChannel();
    // Waits at most two minutes; an abnormal exit yields -1 as the code.
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
