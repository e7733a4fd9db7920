/*
 * Builds the JSON object the tree command prints for one catalogue node, from the node's data and
 * its record row.
 */
#include "NodeJson.h"

#include "core/Catalogue.h"

QJsonObject NodeJson(const Catalogue& catalogue, int node)
{
    const NodeData& data = catalogue.data(node);
    const RecordRow& row = catalogue.row(node);
    const int parent = catalogue.parentOf(node);
    return QJsonObject{
        {"id", data.Id},
        {"level", catalogue.level(node)},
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
