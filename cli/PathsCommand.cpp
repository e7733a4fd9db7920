/*
 * Prints where the program keeps its files, one "label: value" line each. For a catalogue on a
 * server, the database, its backup and the full-text store are shown as on the server instead of
 * as local files.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "core/Workspace.h"

int RunPaths(CliContext& context)
{
    const AppPaths& p = context.paths;
    // A shared catalogue, its backups and its full-text indexes live on the server; the rest
    // stays in the home.
    const QString server = context.workspace(CliContext::PdfInfo::AsStored)->store.serverAddress();
    context.out << "home: " << p.home() << '\n'
                << "settings: " << (p.settingsInHome() ? p.settingsFile() : QStringLiteral("(per-user settings)"))
                << '\n'
                << "database: " << (server.isEmpty() ? p.databaseFile() : server) << '\n'
                << "database backup: "
                << (server.isEmpty() ? p.databaseBackupFile() : QStringLiteral("generations 0-2 on the server")) << '\n'
                << "full text: " << (server.isEmpty() ? p.fulltextFile() : QStringLiteral("on the server")) << '\n'
                << "backup folder: " << p.backupDir() << '\n'
                << "tutorial: " << p.tutorialPdf() << '\n'
                << "log: " << p.logFile() << Qt::endl;
    return 0;
}
