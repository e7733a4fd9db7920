#pragma once

#include "CliUi.h"
#include "core/AppPaths.h"

#include <QStringList>
#include <QTextStream>

#include <vector>

struct CliContext {
    AppPaths paths;
    CliUi& ui;
    QStringList args;  // the subcommand's own arguments
    QTextStream& out;
    QTextStream& err;

    // Takes a flag out of args; true when it was there.
    bool takeFlag(const QString& flag);
    // Takes "--name VALUE" out of args; empty when absent.
    QString takeOption(const QString& name);
};

struct CliCommand {
    const char* name;
    const char* usage;    // arguments after the name
    const char* summary;
    int (*run)(CliContext& context);
};

// Every subcommand of quillery-cli, in the order --help lists them.
const std::vector<CliCommand>& cliCommands();

// Exit status for a wrong command line.
inline constexpr int kUsageError = 2;
