/*
 * Keeps the favourite-PDF submenu and its editor dialog. The submenu is emptied and refilled from
 * LoadFavouriteLinks whenever it is about to show, so saved edits appear at its next opening. Each
 * entry views its trimmed path through the viewing controller. The editor dialog is created once
 * and reused, and is reloaded with fresh links before each modal run.
 */
#include "FavouritesController.h"

#include "FavouritesDialog.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/browse/ViewingController.h"
#include "gui/shell/Command.h"
#include "maintenance/FavouriteLinks.h"

#include <QAction>
#include <QMenu>

FavouritesController::FavouritesController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), window_(context.window)
{
    edit = NewCommand(this, QStringLiteral("&Favorite PDF List..."), workspace_.ui, [this] { openEditor(); });
    trayMenu = new QMenu(QStringLiteral("&Favorite PDF(s) List"), window_);
    trayMenu->setToolTipsVisible(true);
}

void FavouritesController::offerInMenu(QMenu* menu, QAction* before)
{
    menu->insertMenu(before, trayMenu);
    // From here on, each aboutToShow of the submenu runs rebuildTrayMenu.
    connect(trayMenu, &QMenu::aboutToShow, this, &FavouritesController::rebuildTrayMenu);
}

void FavouritesController::rebuildTrayMenu()
{
    trayMenu->clear();
    const std::optional<FavouriteLinks> links =
        LoadFavouriteLinks(workspace_.settings, workspace_.paths, workspace_.ui);
    // If loading fails the submenu stays empty, without even the edit entry.
    if (!links)
        return;
    for (int n = 0; n < kFavouriteCount; ++n) {
        const FavouriteLink& link = (*links)[static_cast<size_t>(n)];
        QAction* item = trayMenu->addAction(FavouriteCaption(n, link.title));
        item->setObjectName(QStringLiteral("MI_HotLink%1").arg(n));
        item->setToolTip(link.path);
        // The path is trimmed once at build time, and an entry whose path is blank after trimming
        // does nothing when triggered; its tooltip still shows the untrimmed path.
        const QString path = link.path.trimmed();
        connect(item, &QAction::triggered, this, [this, path] {
            if (!path.isEmpty())
                context_.viewing->viewAndRemember(path);
        });
    }
    trayMenu->addSeparator();
    QAction* customize = trayMenu->addAction(QStringLiteral("&Edit favorite PDF list..."));
    customize->setObjectName(QStringLiteral("Customize"));
    connect(customize, &QAction::triggered, this, &FavouritesController::openEditor);
}

void FavouritesController::openEditor()
{
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    // The dialog is made on first use and kept, so its remembered row carries over between
    // openings; a call while it is already visible returns without reloading.
    if (!dialog_)
        dialog_ = new FavouritesDialog(workspace_.ui, workspace_.settings, window_);
    if (dialog_->isVisible())
        return;
    const std::optional<FavouriteLinks> links =
        LoadFavouriteLinks(workspace_.settings, workspace_.paths, workspace_.ui);
    if (!links)
        return;
    dialog_->load(*links, workspace_.options);
    dialog_->exec();
}
