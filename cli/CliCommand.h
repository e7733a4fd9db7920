#pragma once

#include "CliUi.h"
#include "core/AppPaths.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <vector>

class Catalogue;
class Workspace;
struct CliContext;

struct CliOption {
    const char* name;
    const char* valueName;  // null for a flag
    const char* description;
};

struct CliCommand {
    const char* name;
    const char* usage;  // arguments after the name
    const char* summary;
    std::vector<CliOption> options;
    int arguments;  // how many positional arguments it takes; -1: one or more; kAnyArguments: it checks them
    int (*run)(CliContext& context);

    QString synopsis() const;
};

// What a subcommand gets: the home, the Ui, its parsed arguments and the two streams.
struct CliContext {
    const CliCommand& command;
    AppPaths paths;
    CliUi& ui;
    const QCommandLineParser& parser;
    QStringList args;  // the positional arguments after the command name
    QTextStream& out;
    QTextStream& err;
    QString database;  // a shared catalogue's server address given with --database

    bool isSet(const char* option) const { return parser.isSet(QLatin1String(option)); }
    // An option's value, or every value of a repeated one; a path made absolute.
    QString value(const char* option) const { return values(option).value(0); }
    QStringList values(const char* option) const;
    // Prints the command's usage line on stderr; returns the usage-error status.
    int usageError() const;
    // The document password from standard input with --password-stdin, else " " (none).
    QString documentPassword() const;
    // The workspace of the home, composed as the program composes it. Commands that show
    // and change no PDF information take the records as stored: reading every record's
    // file again would cost them most of their time.
    enum class PdfInfo { Refreshed, AsStored };
    std::unique_ptr<Workspace> workspace(PdfInfo info = PdfInfo::Refreshed) const;
    // Takes the home's writer lock for a command that changes the catalogue's files;
    // false (with a line on stderr) when another program holds it.
    bool lockForWriting(Workspace& workspace) const;
    // Takes the writer lock, reads the options as the program does at start and opens the
    // catalogue; false (with the reason on stderr) when one of them fails.
    bool openForWriting(Workspace& workspace) const;
    // Opens the catalogue for writing and finds the node a FileID names; -1 (with a line
    // on stderr) when the catalogue cannot be opened or no node has that id.
    int openNodeForWriting(Workspace& workspace, const QString& id) const;
    // The window's lock rule: a node inside locked categories is reached only with their
    // passwords, read from standard input outermost first; with `itself`, a locked
    // category given is opened as well (to add to it or take from it). False (with the
    // reason on stderr) when a password is not given or wrong.
    bool reachNode(Catalogue& catalogue, int node, bool itself = false) const;
    // Saves the catalogue after a change; the command's exit status.
    int saveCatalogue(Workspace& workspace) const;
};

// Every subcommand of quillery-cli, in the order --help lists them.
const std::vector<CliCommand>& CliCommands();

inline constexpr int kAnyArguments = -2;

// Exit status for a wrong command line.
inline constexpr int kUsageError = 2;
