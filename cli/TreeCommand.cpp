#include "CliCommand.h"
#include "Commands.h"
#include "core/Workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject nodeJson(const Catalogue& catalogue, int i)
{
    const NodeData& data = catalogue.data(i);
    const RecordRow& row = catalogue.row(i);
    const int parent = catalogue.parentOf(i);
    return QJsonObject{
        {"id", data.Id},
        {"level", catalogue.level(i)},
        {"parentId", parent < 0 ? 0 : parent + 1},
        {"isCategory", data.IsCategory},
        {"displayName", row[RecordColumn::DisplayName]},
        {"filePath", row[RecordColumn::FilePath]},
        {"importance", row[RecordColumn::Importance]},
        {"hint", row[RecordColumn::Hint]},
        {"comment", row[RecordColumn::Comment]},
        {"refFile", row[RecordColumn::RefFile]},
        {"locked", data.Locked},
    };
}

}  // namespace

int runTree(CliContext& context)
{
    const auto workspace = context.workspace();
    if (workspace->store.ConnectAndLoad() != StoreOutcome::Done)
        return 1;
    const Catalogue& catalogue = workspace->catalogue;
    if (context.isSet("json")) {
        QJsonArray nodes;
        for (int i = 0; i < catalogue.size(); ++i)
            nodes.append(nodeJson(catalogue, i));
        context.out << QJsonDocument(nodes).toJson(QJsonDocument::Indented);
        return 0;
    }
    for (int i = 0; i < catalogue.size(); ++i) {
        context.out << QString(catalogue.level(i) * 2, QLatin1Char(' ')) << catalogue.row(i)[RecordColumn::DisplayName];
        if (!catalogue.isCategory(i))
            context.out << '\t' << catalogue.row(i)[RecordColumn::FilePath];
        context.out << '\n';
    }
    return 0;
}

int runBackupDb(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!context.lockForWriting(*workspace) || workspace->store.ConnectCatalogue() != StoreOutcome::Done
        || workspace->store.BackupDatabase() != StoreOutcome::Done)
        return 1;
    context.out << "database copied to " << context.paths.databaseBackupFile() << Qt::endl;
    return 0;
}

int runRestoreDb(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!context.lockForWriting(*workspace))
        return 1;
    const StoreOutcome restored = workspace->store.RestoreDatabase();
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
