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

// input, when given, is written to the program's standard input.
CliResult runCli(const QString& home, const QStringList& args, const QByteArray& input = {});
