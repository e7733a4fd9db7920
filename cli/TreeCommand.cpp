/*
 * Implements the tree, backup, export and restore commands on the catalogue store, each opening
 * the workspace with PDF info as stored. tree walks the catalogue in stored order, skipping what
 * lies below locked categories. It prints either indented lines or a JSON array written node by
 * node. backup and restore first take the writing lock, then act on the store and report where the
 * copy went or how many nodes and records the catalogue holds.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "NodeJson.h"
#include "TerminalText.h"
#include "core/Workspace.h"

#include <QJsonDocument>

int RunTree(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    if (workspace->store.ConnectAndLoad() != StoreOutcome::Done)
        return 1;
    const Catalogue& catalogue = workspace->catalogue;
    // As the window shows it: what lies in a locked category stays hidden.
    const auto next = [&catalogue](int i) { return catalogue.data(i).Locked ? catalogue.subtreeEnd(i) : i + 1; };
    if (context.isSet("json")) {
        // Node by node, laid out as one indented array would be: a large catalogue never
        // stands in memory twice.
        context.out << "[\n";
        for (int i = 0; i < catalogue.size(); i = next(i)) {
            const QByteArray node = QJsonDocument(NodeJson(catalogue, i)).toJson(QJsonDocument::Indented).trimmed();
            // Each node's JSON is shifted four spaces, the depth it would have inside the array. A
            // comma precedes every node after the first, which is always index 0.
            context.out << (i > 0 ? ",\n    " : "    ") << QString::fromUtf8(node).replace(QLatin1Char('\n'), "\n    ");
        }
        // An empty catalogue gives "[" and "]" on two lines; otherwise the last node gets its line
        // break before the bracket.
        context.out << (catalogue.isEmpty() ? "]\n" : "\n]\n");
        return 0;
    }
    // One line per node: a category's name (and "locked"), a record's name and file.
    for (int i = 0; i < catalogue.size(); i = next(i)) {
        // Two spaces of indent per level.
        context.out << QString(qsizetype(catalogue.level(i)) * 2, QLatin1Char(' '))
                    << TerminalText(catalogue.row(i)[RecordColumn::DisplayName]);
        if (!catalogue.isCategory(i))
            context.out << '\t' << TerminalText(catalogue.row(i)[RecordColumn::FilePath]);
        else if (catalogue.data(i).Locked)
            context.out << "\tlocked";
        context.out << '\n';
    }
    return 0;
}

int RunBackupDb(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    // The writing lock comes before connecting, and the chain stops at the first step that fails.
    if (!context.lockForWriting(*workspace) || workspace->store.ConnectCatalogue() != StoreOutcome::Done
        || workspace->store.BackupDatabase() != StoreOutcome::Done)
        return 1;
    if (workspace->store.onServer())
        context.out << "database copied to backup generation 0 of " << workspace->store.serverAddress() << Qt::endl;
    else
        context.out << "database copied to " << context.paths.databaseBackupFile() << Qt::endl;
    return 0;
}

int RunExportDb(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    if (workspace->store.ConnectAndLoad() != StoreOutcome::Done
        || workspace->store.ExportToFile(context.args.first()) != StoreOutcome::Done)
        return 1;
    context.out << "catalogue written to " << context.args.first() << ": " << workspace->catalogue.size() << " nodes, "
                << workspace->catalogue.recordCount() << " records" << Qt::endl;
    return 0;
}

int RunRestoreDb(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    if (!context.lockForWriting(*workspace))
        return 1;
    const StoreOutcome restored = workspace->store.RestoreDatabase();
    // A declined restore is not a failure: it prints a note and exits 0.
    if (restored == StoreOutcome::Declined) {
        context.out << "database not restored" << Qt::endl;
        return 0;
    }
    if (restored != StoreOutcome::Done)
        return 1;
    context.out << "database restored: " << workspace->catalogue.size() << " nodes, "
                << workspace->catalogue.recordCount() << " records" << Qt::endl;
    return 0;
}
