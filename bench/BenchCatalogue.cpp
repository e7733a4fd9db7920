#include "BenchCatalogue.h"

#include "core/Catalogue.h"
#include "core/RecordColumn.h"

// Fills the catalogue with a fixed layout until exactly 50,000 nodes are made: each collection
// holds a chain of three nested shelves, and each shelf holds 40 records. One collection costs 1 +
// 3 + 120 = 124 nodes. So 403 whole collections make 49,972 nodes, and collection 403 is cut short
// after its first shelf and 26 records.
void BuildBenchCatalogue(Catalogue& catalogue)
{
    const QString folder = QStringLiteral("/home/reader/Documents/Library/Technical Reports/Archive %1/Volume %2");
    int made = 0;
    for (int a = 0; made < 50000; ++a) {
        NodeData category;
        category.IsCategory = true;
        RecordRow row;
        row[RecordColumn::DisplayName] = QStringLiteral("Collection %1").arg(a);
        row[RecordColumn::Importance] = QStringLiteral("Normal");
        int parent = catalogue.appendNode(Catalogue::TopLevel, category, row);
        ++made;
        for (int depth = 1; depth < 4 && made < 50000; ++depth) {
            row[RecordColumn::DisplayName] = QStringLiteral("Shelf %1.%2").arg(a).arg(depth);
            // Reassigning parent nests each shelf inside the one before rather than beside it; the
            // reused row keeps its Normal importance.
            parent = catalogue.appendNode(parent, category, row);
            ++made;
            for (int r = 0; r < 40 && made < 50000; ++r, ++made) {
                RecordRow record;
                record[RecordColumn::DisplayName] = QStringLiteral("Report %1-%2-%3").arg(a).arg(depth).arg(r);
                record[RecordColumn::FilePath] =
                    folder.arg(a).arg(depth) + QStringLiteral("/report-%1-with-a-long-descriptive-name.pdf").arg(r);
                record[RecordColumn::Comment] = QStringLiteral("Filed by the import");
                record[RecordColumn::Importance] = QStringLiteral("Normal");
                // An empty NodeData marks a record rather than a category.
                catalogue.appendNode(parent, NodeData{}, record);
            }
        }
    }
}
