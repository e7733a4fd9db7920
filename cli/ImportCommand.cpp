/*
 * Imports a folder into the catalogue from the command line; exactly one of --replace or --add
 * chooses between replacing the catalogue and adding to it.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "browse/FolderImport.h"
#include "core/Workspace.h"

#include <QDir>

int RunImport(CliContext& context)
{
    const bool replace = context.isSet("replace");
    // Giving both switches, or neither, is a usage error.
    if (replace == context.isSet("add"))
        return context.usageError();
    const QString folder = QDir(context.args.first()).absolutePath();
    if (!QDir(folder).exists()) {
        context.err << "quillery-cli: no such folder " << folder << "\n";
        return 1;
    }
    // Question 22: Yes replaces the catalogue, No adds the folder to it.
    context.ui.setPreset(replace ? CliUi::Preset::Yes : CliUi::Preset::No);
    context.ui.setFolder(folder);
    const auto workspace = context.workspace();
    // The writer lock is taken before the store is opened for writing; if either fails, the status
    // is 1.
    if (!context.lockForWriting(*workspace) || workspace->store.OpenForWriting() != StoreOutcome::Done)
        return 1;
    const ImportOutcome outcome = ImportFromFolder(*workspace, Msg::AskReplaceBeforeImport);
    // Failures are reported through the ui, whose failed flag decides the status. Skipped entries
    // are listed but still leave status 0.
    if (context.ui.failed())
        return 1;
    context.out << outcome.categories << " categories, " << outcome.records << " records added" << Qt::endl;
    for (const QString& skipped : outcome.skipped)
        context.err << "skipped: " << skipped << Qt::endl;
    return 0;
}
