#include "CliRunner.h"

#include <QProcess>

CliResult runCli(const QString& home, const QStringList& args, const QByteArray& input)
{
    QProcess process;
    process.setProgram(QStringLiteral(QUILLERY_CLI));
    process.setArguments(QStringList{QStringLiteral("--home"), home} + args);
    process.start();
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
