#pragma once

class BackupController;
class CatalogueController;
class ConvertController;
class CheckController;
class ClipboardController;
class DetailsController;
class EditController;
class FavouritesController;
class FolderController;
class FullTextController;
class HelpController;
class LockController;
class PdfToolsController;
class PreviewController;
class QAction;
class QMenu;
class QWidget;
class SearchController;
class SettingsController;
class ViewingController;

// The controllers that own the main window's commands.
struct Controllers {
    DetailsController* details;
    FolderController* folders;
    ViewingController* viewing;
    PreviewController* preview;
    CatalogueController* catalogue;
    EditController* editing;
    ClipboardController* clipboard;
    CheckController* checks;
    BackupController* backups;
    FavouritesController* favourites;
    SettingsController* settings;
    PdfToolsController* pdfTools;
    ConvertController* conversion;
    LockController* locks;
    HelpController* help;
    FullTextController* fullText;
    SearchController* search;
};

// The window's own commands: the frame, the tree area and the tray.
struct FrameCommands {
    QAction *exit, *toggleTree, *manageByCategory, *manageByFolder;
    QAction *minimize, *restore, *maximize, *close;
    QAction *trayOpen, *trayExit;
};

// The menus of the main window, assembled in their order from the controllers' commands.
struct MainMenus {
    MainMenus(QWidget* window, const Controllers& controllers, const FrameCommands& frame);

    QMenu *file, *edit, *view, *tools, *help;  // the menu bar's, left to right
    QMenu *node, *add, *reference;             // the catalogue tree's popup (PMNodeOp)
    QMenu* folder;                             // the folder tree's popup (PMFileOp)
    QMenu *system, *tray;
};
