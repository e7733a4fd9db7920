/*
 * Entry point of the command-line program. It parses the global options, finds the command named
 * by the first positional argument, and parses the rest with that command's own options. It then
 * checks the argument count and runs the command. Global options must come before the command
 * name, since everything from the name on is left to the command's parser. A CliUi set up from
 * --yes or --no, --json and --password-stdin answers questions and prints messages, and a failure
 * it records turns a 0 from the command into exit status 1.
 */
#include "CliCommand.h"
#include "CliPaths.h"
#include "core/BuildConfig.h"
#include "core/LocalTimeZone.h"
#include "core/QuietQtMessages.h"
#include "core/db/PgConnection.h"
#include "core/settings/Options.h"
#include "core/settings/SettingsStore.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void printHelp(QTextStream& out)
{
    out << "Usage: quillery-cli [--home DIR] [--database URL] [--yes | --no] COMMAND [ARGS...]\n\n"
           "The command-line companion of Quillery, working on the same catalogue.\n\n"
           "Options:\n"
           "  --help       show this help\n"
           "  --version    show the version\n"
           "  --home DIR   use DIR as the program's home (default: $QUILLERY_HOME, else the usual place)\n"
           "  --database postgresql://USER@HOST/DB  work on the shared catalogue that server keeps\n"
           "               (default: the SharedCatalogue setting, else the home's own file); its password\n"
           "               comes from ~/.pgpass, or from standard input with --password-stdin\n"
           "  --yes, --no  the answer to every question the command asks\n"
           "  --password-stdin  read each password the command needs as a line of standard input\n\n"
           "Commands:\n";
    for (const CliCommand& c : CliCommands()) {
        // Synopses are padded to 34 columns so the summaries line up.
        out << "  " << c.synopsis().leftJustified(34) << ' ' << c.summary << '\n';
    }
    out << "\nWhere the program would show message N, the command prints \"message N: TEXT\":\n"
           "a warning or error on stderr with exit status 1, an information message last on stdout.\n";
    out.flush();
}

// --yes and --no count before and after the command name.
void addAnswerOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("yes"), QStringLiteral("answer yes")});
    parser.addOption({QStringLiteral("no"), QStringLiteral("answer no")});
    parser.addOption({QStringLiteral("password-stdin"), QStringLiteral("read passwords from standard input")});
}

// --yes wins over --no when both are given; neither keeps the preset passed in.
CliUi::Preset answerOf(const QCommandLineParser& parser, CliUi::Preset preset)
{
    if (parser.isSet(QStringLiteral("yes")))
        return CliUi::Preset::Yes;
    if (parser.isSet(QStringLiteral("no")))
        return CliUi::Preset::No;
    return preset;
}

}  // namespace

int main(int argc, char* argv[])
{
    SettleLocalTimeZone();
    const QCoreApplication app(argc, argv);
    KeepQtMessagesQuiet();
    QCoreApplication::setApplicationName(QStringLiteral("Quillery"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser global;
    // Option parsing stops at the command name, so the command's options reach its own parser
    // instead of being refused here.
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    global.addOption({QStringLiteral("help"), QStringLiteral("show this help")});
    global.addOption({QStringLiteral("version"), QStringLiteral("show the version")});
    global.addOption({QStringLiteral("home"), QStringLiteral("the program's home"), QStringLiteral("DIR")});
    global.addOption(
        {QStringLiteral("database"), QStringLiteral("a shared catalogue's server"), QStringLiteral("URL")});
    addAnswerOptions(global);
    if (!global.parse(QCoreApplication::arguments())) {
        err << "quillery-cli: " << global.errorText() << "\n";
        return kUsageError;
    }
    if (global.isSet(QStringLiteral("help"))) {
        printHelp(out);
        return 0;
    }
    if (global.isSet(QStringLiteral("version"))) {
        out << "quillery-cli " << BuildConfig::version << Qt::endl;
        return 0;
    }
    QStringList rest = global.positionalArguments();
    if (rest.isEmpty()) {
        printHelp(err);
        return kUsageError;
    }
    const QString name = rest.first();
    const auto& commands = CliCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& c) { return name == QLatin1String(c.name); });
    if (command == commands.end()) {
        err << "quillery-cli: unknown command " << name << " (see --help)\n";
        return kUsageError;
    }

    QCommandLineParser parser;
    addAnswerOptions(parser);
    // Each command option becomes a parser option; a null valueName makes it a flag without a
    // value.
    for (const CliOption& o : command->options)
        parser.addOption({QString::fromLatin1(o.name), QString::fromLatin1(o.description),
                          o.valueName ? QString::fromLatin1(o.valueName) : QString()});
    CliUi ui(answerOf(global, CliUi::Preset::None));
    const QString home = global.value(QStringLiteral("home"));
    // Without --home, the paths are resolved from the executable's directory.
    const AppPaths paths =
        home.isEmpty() ? AppPaths::resolve(QCoreApplication::applicationDirPath()) : AppPaths::atHome(home);
    const QString database = global.value(QStringLiteral("database"));
    // The --database address is checked before any command runs; an empty one skips the check.
    if (const QString fault = database.isEmpty() ? QString() : CheckServerAddress(database); !fault.isEmpty()) {
        err << "quillery-cli: --database: " << fault << "\n";
        return kUsageError;
    }
    CliContext context{*command, paths, ui, parser, {}, out, err, database};
    // rest still starts with the command name, which QCommandLineParser takes as the program name,
    // so positionalArguments holds only the command's own arguments.
    if (!parser.parse(rest)) {
        err << "quillery-cli: " << parser.errorText() << "\n";
        return context.usageError();
    }
    context.args = WithAbsolutePaths(*command, parser.positionalArguments());
    // kAnyArguments allows any count, any other negative value needs at least one, and a count of
    // zero or more must match exactly, so 1 requires one argument.
    const bool countFits = command->arguments == kAnyArguments ? true
        : command->arguments < 0                               ? !context.args.isEmpty()
                                                               : context.args.size() == command->arguments;
    if (!countFits)
        return context.usageError();
    // An answer after the command name beats one before it: the command's parser is asked first
    // and falls back to the global one.
    ui.setPreset(answerOf(parser, answerOf(global, CliUi::Preset::None)));
    const bool takesJson = std::any_of(command->options.begin(), command->options.end(),
                                       [](const CliOption& o) { return std::strcmp(o.name, "json") == 0; });
    // --json reaches the ui only for commands that declare a json option.
    ui.setJsonOutput(takesJson && parser.isSet(QStringLiteral("json")));
    ui.setPasswordsFromStdin(global.isSet(QStringLiteral("password-stdin"))
                             || parser.isSet(QStringLiteral("password-stdin")));
    {
        // Every command that reads PDFs keeps to the home's reader limits.
        SettingsStore settings(paths);
        ApplyReadLimits(settings);
    }
    const int status = command->run(context);
    out.flush();
    // A command that returned 0 still exits 1 when the ui recorded a failure.
    const int exitStatus = status == 0 && ui.failed() ? 1 : status;
    // Closing messages are printed after stdout is flushed and are told whether the run succeeded.
    ui.printClosingMessages(exitStatus == 0);
    return exitStatus;
}
