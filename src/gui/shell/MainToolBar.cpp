/*
 * Builds the main window's tool bar as a list of buttons handed to ToolBarPanel. Each button has
 * an object name, a text, an icon asked of Icons::themed by a desktop theme name together with a
 * QStyle standard icon, and a function to run. Most buttons trigger a controller's existing
 * action, so they reach the same handler as its menu entry; the rest call a controller method
 * directly.
 */
#include "MainToolBar.h"

#include "gui/WindowContext.h"
#include "gui/browse/FolderController.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/editing/EditController.h"
#include "gui/editing/LockController.h"
#include "gui/fulltext/FullTextController.h"
#include "gui/help/HelpController.h"
#include "gui/search/SearchController.h"
#include "gui/settings/SettingsController.h"
#include "gui/tools/ConvertController.h"
#include "gui/tools/PdfToolsController.h"
#include "gui/widgets/Icons.h"

#include <QAction>
#include <QStyle>

// Every controller in c that a button uses must be set: run reads the action pointers while the
// list is built, and the other lambdas dereference theirs on click.
ToolBarPanel* MakeMainToolBar(const WindowContext& c, Ui& ui, QWidget* parent)
{
    // The action pointer is copied into the closure, so the action must outlive the button;
    // triggering it emits triggered, which runs whatever the controller connected.
    const auto run = [](QAction* action) -> std::function<void()> { return [action] { action->trigger(); }; };
    // SBNewCategory and SBNewRecord share one EditController::addNew and differ only in the
    // NodeFormMode they pass; the lambdas copy c, so they do not depend on the caller's context
    // living on.
    const std::vector<ToolBarPanel::Button> buttons = {
        {"SBOpen", "Open PDF File", Icons::themed("document-open", QStyle::SP_DialogOpenButton), run(c.viewing->open)},
        {"SBOpenAdd", "Open PDF File Add As Record", Icons::themed("document-import", QStyle::SP_FileDialogNewFolder),
         run(c.viewing->openAdd)},
        {"SBImport", "Import From Database", Icons::themed("document-revert", QStyle::SP_ArrowDown),
         run(c.catalogue->importDatabase)},
        {"SBExport", "Export To Database", Icons::themed("document-save", QStyle::SP_DialogSaveButton),
         run(c.catalogue->exportDatabase)},
        {"SBRefresh", "Refresh Folder List", Icons::themed("view-refresh", QStyle::SP_BrowserReload),
         run(c.folders->refresh)},
        {"SBNewCategory", "Add New Category", Icons::themed("folder-new", QStyle::SP_FileDialogNewFolder),
         [c] { c.editing->addNew(NodeFormMode::AddCategory); }},
        {"SBNewRecord", "Add New Record", Icons::themed("document-new", QStyle::SP_FileIcon),
         [c] { c.editing->addNew(NodeFormMode::AddRecord); }},
        {"SBModify", "Modify Record (Selected in Tree Management)",
         Icons::themed("document-edit", QStyle::SP_FileDialogDetailedView), [c] { c.editing->modifySelected(); }},
        {"SBDelete", "Delete Record (Selected in Tree Management)", Icons::themed("edit-delete", QStyle::SP_TrashIcon),
         [c] { c.catalogue->deleteSelectedNode(); }},
        {"SBEncrypt", "Encrypt Record or PDF File (Selected in Tree Management)",
         Icons::themed("document-encrypt", QStyle::SP_VistaShield), [c] { c.locks->encryptSelected(); }},
        {"SBViewDetails", "View PDF File (Selected in Tree Management)",
         Icons::themed("document-preview", QStyle::SP_FileDialogContentsView), [c] { c.viewing->viewSelectedNode(); }},
        {"SBPDFSearch", "PDF Search Wizard", Icons::themed("edit-find", QStyle::SP_FileDialogInfoView),
         run(c.search->searchWizard)},
        {"SBFTSearch", "PDF Full Text Search", Icons::themed("accessories-dictionary", QStyle::SP_FileDialogListView),
         run(c.fullText->fullTextSearch)},
        {"SBRender", "Convert PDF To Text/Images", Icons::themed("image-x-generic", QStyle::SP_DesktopIcon),
         run(c.conversion->convertTools)},
        {"SBMerge", "Merge PDF Files", Icons::themed("merge", QStyle::SP_ArrowRight), run(c.pdfTools->merge)},
        {"SBCompress", "Compress PDF File", Icons::themed("package-x-generic", QStyle::SP_DriveFDIcon),
         run(c.pdfTools->compress)},
        {"SBSetting", "Setting", Icons::themed("configure", QStyle::SP_ComputerIcon), run(c.settings->settings)},
        {"SBAbout", "About Quillery", Icons::themed("help-about", QStyle::SP_MessageBoxInformation),
         run(c.help->about)},
    };
    // buttons is destroyed on return, so the panel must copy what it keeps of it.
    return new ToolBarPanel(buttons, ui, parent);
}
