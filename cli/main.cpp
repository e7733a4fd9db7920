#include "CliCommand.h"
#include "core/BuildConfig.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

void printHelp(QTextStream& out)
{
    out << "Usage: quillery-cli [--home DIR] [--yes | --no] COMMAND [ARGS...]\n\n"
           "The command-line companion of Quillery, working on the same catalogue.\n\n"
           "Options:\n"
           "  --help       show this help\n"
           "  --version    show the version\n"
           "  --home DIR   use DIR as the program's home (default: $QUILLERY_HOME, else the usual place)\n"
           "  --yes, --no  the answer to every question the command asks\n\n"
           "Commands:\n";
    for (const CliCommand& c : cliCommands()) {
        const QString synopsis = QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.usage)).trimmed();
        out << "  " << synopsis.leftJustified(34) << ' ' << c.summary << '\n';
    }
    out << "\nWhere the program would show message N, the command prints \"message N: TEXT\"\n"
           "on stderr and exits with status 1.\n";
    out.flush();
}

// Qt's own warnings (a missing runtime folder, font hints) are not the command's output.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // Rendering pages and writing PDFs needs the GUI module, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillery"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString home;
    CliUi::Preset preset = CliUi::Preset::None;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            printHelp(out);
            return 0;
        }
        if (option == QLatin1String("--version")) {
            out << "quillery-cli " << BuildConfig::version << Qt::endl;
            return 0;
        }
        if (option == QLatin1String("--yes") || option == QLatin1String("--no")) {
            preset = option == QLatin1String("--yes") ? CliUi::Preset::Yes : CliUi::Preset::No;
        } else if (option == QLatin1String("--home") && !args.isEmpty()) {
            home = args.takeFirst();
        } else {
            err << "quillery-cli: unknown option " << option << "\n";
            return kUsageError;
        }
    }
    if (args.isEmpty()) {
        printHelp(err);
        return kUsageError;
    }
    const QString name = args.takeFirst();
    const auto& commands = cliCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& c) { return name == QLatin1String(c.name); });
    if (command == commands.end()) {
        err << "quillery-cli: unknown command " << name << " (see --help)\n";
        return kUsageError;
    }

    // Flags after the command name count too.
    if (args.removeAll(QStringLiteral("--yes")) > 0)
        preset = CliUi::Preset::Yes;
    if (args.removeAll(QStringLiteral("--no")) > 0)
        preset = CliUi::Preset::No;
    CliUi ui(preset);
    const AppPaths paths = home.isEmpty() ? AppPaths::resolve(QCoreApplication::applicationDirPath())
                                          : AppPaths::atHome(home);
    CliContext context{paths, ui, args, out, err};
    const int status = command->run(context);
    out.flush();
    if (status == 0 && ui.failed())
        return 1;
    return status;
}
