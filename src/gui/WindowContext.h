#pragma once

class BackupController;
class CatalogueController;
class CategoryTree;
class CheckController;
class ClipboardController;
class ConvertController;
class DetailsController;
class EditController;
class EncryptionController;
class FavouritesController;
class FolderController;
class FullTextController;
class HelpController;
class InfoRefreshController;
class LockController;
class PdfToolsController;
class PreviewController;
class QWidget;
class SearchController;
class SettingsController;
class TreeArea;
class ViewingController;
class Workspace;

// What the main window's controllers share: the workspace, the window, its shared parts
// and one another. The window fills it in as it builds them, the shared parts first; a
// controller takes the context alone and reaches another controller only when it acts,
// never while it is built.
struct WindowContext {
    Workspace& workspace;
    QWidget* window;

    // The shared parts: the two trees, the area that holds them, the details grid.
    CategoryTree* categoryTree = nullptr;
    FolderController* folders = nullptr;
    TreeArea* treeArea = nullptr;
    DetailsController* details = nullptr;

    // The controllers that own the window's commands.
    InfoRefreshController* infoRefresh = nullptr;
    ViewingController* viewing = nullptr;
    PreviewController* preview = nullptr;
    CatalogueController* catalogue = nullptr;
    LockController* locks = nullptr;
    EditController* editing = nullptr;
    ClipboardController* clipboard = nullptr;
    CheckController* checks = nullptr;
    BackupController* backups = nullptr;
    FavouritesController* favourites = nullptr;
    EncryptionController* encryption = nullptr;
    PdfToolsController* pdfTools = nullptr;
    ConvertController* conversion = nullptr;
    SettingsController* settings = nullptr;
    HelpController* help = nullptr;
    FullTextController* fullText = nullptr;
    SearchController* search = nullptr;
};
