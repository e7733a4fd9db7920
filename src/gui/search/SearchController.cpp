/*
 * Opens non-modal search wizards and connects their result actions to the other controllers
 * through a Hooks object of callbacks. Each opening makes a new wizard that deletes itself when
 * closed. The controller keeps QPointers to the wizards so closeWizards can close the ones still
 * alive.
 */
#include "SearchController.h"

#include "SearchWizard.h"
#include "gui/WindowContext.h"

#include "core/Workspace.h"
#include "gui/browse/InfoRefreshController.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/editing/EditController.h"
#include "gui/shell/Command.h"
#include "gui/tools/EncryptionController.h"

#include <QAction>
#include <QWidget>

SearchController::SearchController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), window_(context.window)
{
    searchWizard = NewCommand(this, QStringLiteral("&PDF Search Wizard"), workspace_.ui, [this] { openWizard(); });
}

void SearchController::openWizard()
{
    // The guard lasts only until openWizard returns, because the wizard is started with show(),
    // not exec().
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    SearchWizard::Hooks hooks;
    // The wizard calls this before each catalogue search, so a pending info refresh finishes
    // first.
    hooks.awaitRecordInfo = [this] { context_.infoRefresh->finish(); };
    hooks.openFile = [this](const QString& path) { context_.viewing->viewAndRemember(path); };
    hooks.encryptFile = [this](const QString& path) { context_.encryption->encryptFile(path); };
    hooks.viewRecord = [this](int node) { context_.editing->modifyNode(node); };
    // A minimised main window is restored and brought forward, so the node just shown is not left
    // behind the wizard.
    hooks.jumpToRecord = [this](int node) {
        context_.catalogue->showNode(node);
        if (window_->isMinimized())
            window_->showNormal();
        window_->raise();
        window_->activateWindow();
    };
    auto* wizard = new SearchWizard(workspace_, std::move(hooks), window_);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    // Wizards already deleted leave null QPointers; these are dropped before the new one is added,
    // so the list does not grow with closed wizards.
    std::erase_if(wizards_, [](const QPointer<SearchWizard>& open) { return open.isNull(); });
    wizards_.emplace_back(wizard);
    wizard->show();
}

void SearchController::closeWizards()
{
    for (const QPointer<SearchWizard>& wizard : wizards_)
        if (wizard)
            wizard->close();
    wizards_.clear();
}
