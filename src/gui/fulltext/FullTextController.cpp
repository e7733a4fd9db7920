/*
 * Creates the three full-text actions and runs them. The index manager opens as a modal dialog,
 * optimization uses a fresh SQL connection, and the search uses one non-modal dialog at a time.
 * Through its hooks, the search dialog can open the manager over itself, and it can view a found
 * file at a hit page via the viewing controller and details viewer.
 */
#include "FullTextController.h"

#include "FullTextSearchDialog.h"
#include "IndexManagerDialog.h"
#include "gui/WindowContext.h"

#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "fulltext/IndexManagement.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/ViewingController.h"
#include "gui/shell/Command.h"
#include "gui/widgets/PdfViewer.h"

#include <QAction>

FullTextController::FullTextController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), details_(*context.details),
      window_(context.window)
{
    indexManager =
        NewCommand(this, QStringLiteral("F&ull Text Index Manager"), workspace_.ui, [this] { manageIndexes(); });
    indexOptimization =
        NewCommand(this, QStringLiteral("Full Text Index &Optimization"), workspace_.ui, [this] { optimizeIndexes(); });
    fullTextSearch = NewCommand(this, QStringLiteral("Full &Text Search"), workspace_.ui, [this] { searchFullText(); });
}

void FullTextController::manageIndexes(QWidget* over)
{
    // The periodic backup is paused for as long as the modal manager is open.
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    IndexManagerDialog manager(
        workspace_, [this](const QString& path) { context_.viewing->viewAndRemember(path); }, over ? over : window_);
    manager.exec();
}

void FullTextController::optimizeIndexes()
{
    SqlConnection connection;
    SqlQuery query(connection, workspace_.paths, workspace_.store.serverLogin());
    if (OpenDialogConnection(query, workspace_.paths, workspace_.ui))
        (void)OptimizeIndexes(query, workspace_.ui);
}

void FullTextController::searchFullText()
{
    // search_ is a QPointer and the dialog deletes itself on close, so once it is closed the
    // pointer becomes null and a new dialog is made.
    if (search_) {
        search_->raise();
        search_->activateWindow();
        return;
    }
    // show() returns at once, so this pause covers only building and showing the dialog.
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    FullTextSearchDialog::Hooks hooks;
    hooks.manageIndexes = [this] { manageIndexes(search_); };
    hooks.showPage = [this](const QString& path, int page) {
        // The page is set only if the file was actually viewed.
        if (context_.viewing->viewAndRemember(path))
            details_.viewer()->setCurrentPage(page);
    };
    search_ = new FullTextSearchDialog(workspace_, std::move(hooks), window_);
    search_->setAttribute(Qt::WA_DeleteOnClose);
    search_->show();
}
