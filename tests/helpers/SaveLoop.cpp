// Saves two alternating catalogues forever, saying "saved" after each; the crash test
// kills it at random moments after the first. Arguments: the home, and the address of a
// shared catalogue's server to save there instead.
#include "core/NullUi.h"
#include "core/Workspace.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    NullUi ui;
    Workspace workspace(AppPaths::atHome(QCoreApplication::arguments().value(1)), ui);
    workspace.store.useServer(QCoreApplication::arguments().value(2));
    if (!workspace.store.lockForWriting() || workspace.store.ConnectCatalogue() != StoreOutcome::Done)
        return 1;
    for (int generation = 0;; ++generation) {
        Catalogue& catalogue = workspace.catalogue;
        catalogue.clear();
        workspace.store.markReplaced();
        // Sizes alternate so that a mix of two saves shows in the row count too.
        const int size = generation % 2 ? 2700 : 2000;
        int category = Catalogue::TopLevel;
        for (int i = 0; i < size; ++i) {
            NodeData data;
            data.IsCategory = i % 10 == 0;
            RecordRow row;
            row[RecordColumn::DisplayName] = QStringLiteral("g%1 n%2").arg(generation % 2).arg(i);
            row[RecordColumn::FilePath] = QStringLiteral("/pdf/%1.pdf").arg(i);
            const int index = catalogue.appendNode(data.IsCategory ? Catalogue::TopLevel : category, data, row);
            if (data.IsCategory)
                category = index;
        }
        if (workspace.store.SaveAllRecords(false) != StoreOutcome::Done)
            return 1;
        std::puts("saved");
        std::fflush(stdout);
    }
}
