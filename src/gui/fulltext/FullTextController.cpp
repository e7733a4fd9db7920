#include "FullTextController.h"

#include "IndexManagerDialog.h"

#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "fulltext/IndexManagement.h"
#include "gui/browse/ViewingController.h"
#include "gui/shell/Command.h"

#include <QAction>

FullTextController::FullTextController(Workspace& workspace, ViewingController& viewing, QWidget* window)
    : QObject(window), workspace_(workspace), viewing_(viewing), window_(window)
{
    indexManager =
        NewCommand(this, QStringLiteral("F&ull Text Index Manager"), workspace_.ui, [this] { manageIndexes(); });
    indexOptimization =
        NewCommand(this, QStringLiteral("Full Text Index &Optimization"), workspace_.ui, [this] { optimizeIndexes(); });
}

void FullTextController::manageIndexes()
{
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    IndexManagerDialog manager(
        workspace_, [this](const QString& path) { viewing_.viewAndRemember(path); }, window_);
    manager.exec();
}

void FullTextController::optimizeIndexes()
{
    SqlConnection connection;
    SqlQuery query(connection, workspace_.paths);
    if (OpenDialogConnection(query, workspace_.paths, workspace_.ui))
        (void)OptimizeIndexes(query, workspace_.ui);
}
