#pragma once

#include "MainMenus.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class BackupController;
class CatalogueController;
class ConvertController;
class CatalogueTreeModel;
class CategoryTree;
class DetailsController;
class FolderController;
class FullTextController;
class HelpController;
class InfoRefreshController;
class LockController;
class EditController;
class EncryptionController;
class PdfToolsController;
class FavouritesController;
class SettingsController;
class SearchController;
class CheckController;
class ClipboardController;
struct FrameCommands;
struct MainMenus;
class PreviewController;
class ProgressDialog;
class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QSystemTrayIcon;
class QToolButton;
class StatusPanel;
class TitleBar;
class ToolBarPanel;
class TreeArea;
class ViewingController;
class Workspace;

// The main window: skinned frame, menus, tool bar, the tree area beside the details
// area, and the status bar. It builds the frame and plugs in the controllers that own
// the commands; it owns no catalogue data and holds no feature rule.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Workspace& workspace);
    ~MainWindow() override;

    // Opens the catalogue (the window works whether or not it loaded) and places the
    // window where it was.
    void startUp();
    // A second start asked this one to show itself.
    void bringToFront();

    CatalogueController& catalogueController() const { return *catalogue_; }
    DetailsController& details() const { return *details_; }
    InfoRefreshController& infoRefresh() const { return *infoRefresh_; }
    FolderController& folders() const { return *folders_; }
    ViewingController& viewing() const { return *viewing_; }
    PreviewController& preview() const { return *preview_; }
    LockController& locks() const { return *locks_; }
    EditController& editing() const { return *editing_; }
    ClipboardController& clipboard() const { return *clipboard_; }
    CheckController& checks() const { return *checks_; }
    BackupController& backups() const { return *backups_; }
    FavouritesController& favourites() const { return *favourites_; }
    SettingsController& settings() const { return *settings_; }
    EncryptionController& encryption() const { return *encryption_; }
    CategoryTree* categoryTree() const { return categoryTree_; }
    TreeArea* treeArea() const { return treeArea_; }
    StatusPanel* statusPanel() const { return status_; }
    ProgressDialog* progressDialog() const { return progress_; }
    const MainMenus& menus() const { return *menus_; }
    QAction* toggleTreeAction() const { return toggleTree_; }

    bool treeAreaShown() const;
    void setTreeAreaShown(bool shown);
    void showTreePage(int page);
    // Enabled states of the node and folder menus, as when they open.
    void prepareNodeMenus();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    Controllers controllers() const;
    FrameCommands buildFrameCommands();
    void buildMenus(const FrameCommands& frame);
    void buildTray();
    void applyColours();
    void place();
    void restoreWindowState();
    void rememberWindowState();

    Workspace& workspace_;
    CatalogueTreeModel* treeModel_ = nullptr;
    CategoryTree* categoryTree_ = nullptr;
    TreeArea* treeArea_ = nullptr;
    DetailsController* details_ = nullptr;
    FolderController* folders_ = nullptr;
    ViewingController* viewing_ = nullptr;
    PreviewController* preview_ = nullptr;
    CatalogueController* catalogue_ = nullptr;
    HelpController* help_ = nullptr;
    FullTextController* fullText_ = nullptr;
    LockController* locks_ = nullptr;
    EditController* editing_ = nullptr;
    ClipboardController* clipboard_ = nullptr;
    CheckController* checks_ = nullptr;
    BackupController* backups_ = nullptr;
    FavouritesController* favourites_ = nullptr;
    SettingsController* settings_ = nullptr;
    EncryptionController* encryption_ = nullptr;
    PdfToolsController* pdfTools_ = nullptr;
    ConvertController* conversion_ = nullptr;
    SearchController* search_ = nullptr;
    InfoRefreshController* infoRefresh_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TitleBar* titleBar_ = nullptr;
    QToolButton* hideTreeImage_ = nullptr;
    QToolButton* styleImage_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<MainMenus> menus_;
    QAction* toggleTree_ = nullptr;
    ToolBarPanel* toolBar_ = nullptr;
    StatusPanel* status_ = nullptr;
    ProgressDialog* progress_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer clock_;
    bool firstShowDone_ = false;
};
