#include "CliCommand.h"
#include "Commands.h"
#include "browse/FolderImport.h"
#include "core/Workspace.h"

#include <QDir>

int runImport(CliContext& context)
{
    const bool replace = context.takeFlag(QStringLiteral("--replace"));
    const bool add = context.takeFlag(QStringLiteral("--add"));
    if (context.args.size() != 1 || replace == add) {
        context.err << "usage: quillery-cli import FOLDER (--replace | --add)\n";
        return kUsageError;
    }
    const QString folder = QDir(context.args.first()).absolutePath();
    if (!QDir(folder).exists()) {
        context.err << "quillery-cli: no such folder " << folder << "\n";
        return 1;
    }
    // Question 22: Yes replaces the catalogue, No adds the folder to it.
    CliUi ui(replace ? CliUi::Preset::Yes : CliUi::Preset::No);
    ui.setFolder(folder);
    Workspace workspace(context.paths, ui);
    if (!workspace.store.ConnectCatalogue() || workspace.store.LoadRecords() != 0)
        return 1;
    const ImportOutcome outcome = ImportFromFolder(workspace, 22);
    if (ui.failed())
        return 1;
    context.out << outcome.categories << " categories, " << outcome.records << " records added" << Qt::endl;
    return 0;
}
