#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the built quillery-cli with a home and collects what it printed.
struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built quillery-cli.
QString cliProgram();

// input, when given, is written to the program's standard input. With a file size limit
// the program (and every process it starts) can write no file beyond that many bytes: a
// write past it fails as on a full disk.
CliResult runCli(const QString& home, const QStringList& args, const QByteArray& input = {},
                 qint64 fileSizeLimit = -1);
