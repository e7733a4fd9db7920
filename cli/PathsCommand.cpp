#include "CliCommand.h"
#include "Commands.h"

int RunPaths(CliContext& context)
{
    const AppPaths& p = context.paths;
    context.out << "home: " << p.home() << '\n'
                << "settings: " << (p.settingsInHome() ? p.settingsFile() : QStringLiteral("(per-user settings)"))
                << '\n'
                << "database: " << p.databaseFile() << '\n'
                << "database backup: " << p.databaseBackupFile() << '\n'
                << "full text: " << p.fulltextFile() << '\n'
                << "backup folder: " << p.backupDir() << '\n'
                << "tutorial: " << p.tutorialPdf() << '\n'
                << "log: " << p.logFile() << Qt::endl;
    return 0;
}
