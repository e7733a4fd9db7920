#include "SearchController.h"

#include "SearchWizard.h"

#include "core/Workspace.h"
#include "gui/browse/InfoRefreshController.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/editing/EditController.h"
#include "gui/shell/Command.h"
#include "gui/tools/EncryptionController.h"

#include <QAction>
#include <QWidget>

SearchController::SearchController(Workspace& workspace, Peers peers, QWidget* window)
    : QObject(window), workspace_(workspace), peers_(peers), window_(window)
{
    searchWizard = NewCommand(this, QStringLiteral("&PDF Search Wizard"), workspace_.ui, [this] { openWizard(); });
}

void SearchController::openWizard()
{
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    SearchWizard::Hooks hooks;
    hooks.awaitRecordInfo = [this] { peers_.infoRefresh.finish(); };
    hooks.openFile = [this](const QString& path) { peers_.viewing.viewAndRemember(path); };
    hooks.encryptFile = [this](const QString& path) { peers_.encryption.encryptFile(path); };
    hooks.viewRecord = [this](int node) { peers_.editing.modifyNode(node); };
    hooks.jumpToRecord = [this](int node) {
        peers_.catalogue.showNode(node);
        if (window_->isMinimized())
            window_->showNormal();
        window_->raise();
        window_->activateWindow();
    };
    auto* wizard = new SearchWizard(workspace_, std::move(hooks), window_);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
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
