#pragma once

#include <QString>
#include <QStringList>

// Runs the built quillery-cli with a home and collects what it printed.
struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

CliResult runCli(const QString& home, const QStringList& args);
