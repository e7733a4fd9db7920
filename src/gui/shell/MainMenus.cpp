/*
 * Builds the main window's menus from actions that the controllers in WindowContext and the
 * frame's FrameCommands already hold; this code only orders them and adds separators and submenus.
 * Adding an action or an existing menu to a menu does not transfer ownership, so those stay with
 * whoever made them. Each controller pointer in the context is dereferenced, so all must be set
 * before construction.
 */
#include "MainMenus.h"

#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/FolderController.h"
#include "gui/browse/PreviewController.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/editing/ClipboardController.h"
#include "gui/editing/EditController.h"
#include "gui/editing/LockController.h"
#include "gui/fulltext/FullTextController.h"
#include "gui/help/HelpController.h"
#include "gui/maintenance/BackupController.h"
#include "gui/maintenance/CheckController.h"
#include "gui/maintenance/FavouritesController.h"
#include "gui/search/SearchController.h"
#include "gui/settings/SettingsController.h"
#include "gui/tools/ConvertController.h"
#include "gui/tools/PdfToolsController.h"

#include <QMenu>

namespace {

QMenu* newMenu(QWidget* window, const QString& title, const char* name)
{
    // Parented to the window, so the menu is deleted with it; the object name goes through
    // Latin-1, so name must be Latin-1 text.
    auto* menu = new QMenu(title, window);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

MainMenus::MainMenus(QWidget* window, const WindowContext& c, const FrameCommands& frame)
{
    // These two are dereferenced once here; each other controller is dereferenced where its
    // actions are added.
    ViewingController& viewing = *c.viewing;
    CatalogueController& catalogue = *c.catalogue;

    file = newMenu(window, QStringLiteral("&File"), "PM_FileMenu");
    // addActions appends in list order; the menu shows the actions but does not take them over.
    file->addActions({viewing.open, viewing.openAdd});
    // The recent-files submenu is placed as it is; addMenu(QMenu*) does not transfer ownership.
    file->addMenu(viewing.recentFiles);
    file->addSeparator();
    file->addActions({catalogue.importDatabase, catalogue.exportDatabase, catalogue.restoreDatabase});
    file->addSeparator();
    file->addActions({c.folders->refresh, catalogue.importLocal});
    file->addSeparator();
    file->addAction(frame.exit);

    node = newMenu(window, QString(), "PMNodeOp");
    // This form of addMenu creates the submenu itself, owned by node and kept in add.
    add = node->addMenu(QStringLiteral("&Add"));
    add->addActions({c.editing->addRecord, c.editing->addCategory});
    node->addActions({c.editing->modify, catalogue.remove});
    node->addSeparator();
    node->addActions({c.clipboard->cut, c.clipboard->copy, c.clipboard->paste});
    node->addSeparator();
    node->addAction(viewing.viewPdf);
    reference = node->addMenu(QStringLiteral("View Reference File"));
    reference->addActions({viewing.viewRefDefault, viewing.viewRefProgram});
    node->addSeparator();
    node->addActions({c.backups->backupTo, c.conversion->convert, c.locks->encrypt, c.locks->lock});

    folder = newMenu(window, QString(), "PMFileOp");
    // The folder popup mixes actions of four controllers: viewing, editing, locks and backups.
    folder->addActions(
        {viewing.folderViewPdf, c.editing->folderAddToCategory, c.locks->folderEncrypt, c.backups->extract});

    // Filled when it opens: the node menu or the folder menu, after the page shown.
    edit = newMenu(window, QStringLiteral("&Edit"), "PM_EditMenu");

    view = newMenu(window, QStringLiteral("&View"), "PM_ViewMenu");
    view->addActions({viewing.setDefaultPdf, viewing.viewDefaultPdf});
    view->addSeparator();
    view->addActions({frame.toggleTree, c.preview->toggle});
    // Style and management submenus are owned by view and kept in locals only.
    QMenu* style = view->addMenu(QStringLiteral("PDF Vie&w Style"));
    style->addActions({c.details->showInnerViewer, c.details->showDetails});
    QMenu* management = view->addMenu(QStringLiteral("Tree &Management Style"));
    management->addActions({frame.manageByCategory, frame.manageByFolder});
    view->addSeparator();
    view->addActions({catalogue.expandAll, catalogue.collapseAll});

    tools = newMenu(window, QStringLiteral("&Tools"), "PM_ToolMenu");
    tools->addActions({c.backups->backupAll, c.backups->backupSelected});
    tools->addSeparator();
    tools->addActions({c.checks->duplicates, c.checks->validation});
    tools->addSeparator();
    tools->addActions(
        {c.fullText->indexManager, c.fullText->indexOptimization, c.fullText->fullTextSearch, c.search->searchWizard});
    tools->addSeparator();
    tools->addActions({c.conversion->convertTools, c.pdfTools->merge, c.pdfTools->compress});
    tools->addSeparator();
    tools->addActions({c.favourites->edit, c.settings->settings});

    help = newMenu(window, QStringLiteral("&Help"), "PM_HelpMenu");
    // Help's first entry comes from the viewing controller, the rest from the help controller.
    help->addActions({viewing.help, c.help->homePage, c.help->bugReport});
    help->addSeparator();
    help->addAction(c.help->about);

    system = newMenu(window, QString(), "PM_System");
    system->addActions({frame.minimize, frame.restore, frame.maximize});
    system->addSeparator();
    system->addAction(frame.close);

    tray = newMenu(window, QString(), "PM_TrayIcon");
    tray->addAction(frame.trayOpen);
    // The favourites controller supplies the tray's favourites submenu whole; its entries are that
    // controller's.
    tray->addMenu(c.favourites->trayMenu);
    tray->addAction(c.settings->traySettings);
    tray->addSeparator();
    tray->addAction(frame.trayExit);
}
