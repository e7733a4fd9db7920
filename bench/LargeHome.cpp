/*
 * Builds a catalogue in a new workspace at the home and saves all of it, with every node added
 * between one beginBulkChange and its endBulkChange.
 */
#include "LargeHome.h"

#include "core/NullUi.h"
#include "core/Workspace.h"

bool StoreLargeCatalogue(const AppPaths& home, const QStringList& files)
{
    NullUi ui;
    Workspace workspace(home, ui);
    if (workspace.store.ConnectCatalogue() != StoreOutcome::Done)
        return false;
    Catalogue& catalogue = workspace.catalogue;
    catalogue.beginBulkChange();
    // There is one category per hundred records: 50,000 records give 500 categories of 100 each.
    for (int c = 0; c < kLargeCatalogueRecords / 100; ++c) {
        const NewNode category = MakeNode(true, QStringLiteral("Category %1").arg(c));
        const int parent = catalogue.appendNode(Catalogue::TopLevel, category.data, category.row);
        for (int r = 0; r < 100; ++r) {
            // Files are used in turn and wrap around when there are fewer than records; with 1,000
            // files, record 1,050 points at file 50.
            const QString& file = files.at((c * 100 + r) % files.size());
            const NewNode record = MakeNode(false, QStringLiteral("Record %1").arg(r), file);
            catalogue.appendNode(parent, record.data, record.row);
        }
    }
    catalogue.endBulkChange();
    // The result is false when saving does not return Done.
    return workspace.store.SaveAllRecords(false) == StoreOutcome::Done;
}
