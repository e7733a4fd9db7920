/*
 * Runs the backup and extract subcommands and prints what they copied, wrote or skipped. Backup
 * takes exactly one of --all or --node. With --all it reads the options and loads the catalogue
 * without the writer lock and backs up everything. With --node it opens the catalogue for writing
 * and backs up one node. When that node had a password, it saves the catalogue afterwards.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "core/Workspace.h"
#include "maintenance/ArchiveExtraction.h"
#include "maintenance/FileBackup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int report(CliContext& context, const BackupResult& result)
{
    if (context.isSet("json")) {
        QJsonArray failures;
        for (const BackupFailure& f : result.failures)
            failures.append(QJsonObject{{"path", f.path}, {"reason", f.reason}});
        // The outcome is the shown message's number, or -1 when no message was shown.
        context.out << QJsonDocument(QJsonObject{{"outcome", result.shown ? MessageNumber(*result.shown) : -1},
                                                 {"target", result.target},
                                                 {"copied", QJsonArray::fromStringList(result.copied)},
                                                 {"failures", failures}})
                           .toJson(QJsonDocument::Indented);
    } else {
        for (const QString& copy : result.copied)
            context.out << "copied: " << copy << '\n';
        for (const BackupFailure& f : result.failures)
            context.err << "not copied: " << f.path << ": " << f.reason << '\n';
    }
    // The status follows only whether a message was shown, so a run with some failed copies can
    // still exit 0.
    return result.shown ? 0 : 1;
}

}  // namespace

int RunBackup(CliContext& context)
{
    // Both given or neither given is a usage error.
    if (context.isSet("all") == context.isSet("node"))
        return context.usageError();
    const auto workspace = context.workspace();
    // The first positional argument is handed to the Ui as the folder.
    context.ui.setFolder(context.args.first());
    if (context.isSet("all")) {
        // Only reading: no writer lock, so it runs beside the program.
        if (!ReadOptions(workspace->settings, workspace->paths, workspace->options, workspace->periodicBackup,
                         context.ui)
            || workspace->store.ConnectAndLoad() != StoreOutcome::Done)
            return 1;
        // An empty catalogue fails before any backup is attempted.
        if (workspace->catalogue.isEmpty()) {
            context.err << "quillery-cli: the catalogue is empty; nothing to back up\n";
            return 1;
        }
        return report(context, BackupAll(*workspace));
    }
    const int node = context.openNodeForWriting(*workspace, context.value("node"));
    if (node < 0)
        return 1;
    // Read before the backup, which may change how the password is stored.
    const bool protectedNode = workspace->catalogue.data(node).HasPassword();
    const BackupResult result = BackupSelectedNode(*workspace, node);
    if (!result.ran)
        return 1;  // the password was refused; the reason is on stderr
    // A password kept in plain text until now is stored as its hash from here on.
    if (protectedNode && context.saveCatalogue(*workspace) != 0)
        return 1;
    return report(context, result);
}

int RunExtract(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!ReadOptions(workspace->settings, workspace->paths, workspace->options, workspace->periodicBackup, context.ui))
        return 1;
    // Extracts the archive named by the first positional argument into the folder named by the
    // second, within the options' size limit.
    const ExtractionResult result =
        ExtractArchiveInto(context.args.at(0), context.args.at(1), workspace->options.extractLimitBytes(), context.ui);
    for (const QString& member : result.written)
        context.out << "written: " << member << '\n';
    for (const QString& skipped : result.skipped)
        context.err << "skipped: " << skipped << '\n';
    // The folder is printed whatever the outcome.
    context.out << "folder: " << result.target << '\n';
    return result.shown ? 0 : 1;
}
