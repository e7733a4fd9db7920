#pragma once

#include "MainMenus.h"
#include "WindowPlacement.h"
#include "gui/WindowContext.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

// The controllers and shared parts come with WindowContext.
class CatalogueTreeModel;
class ProgressDialog;
class QAction;
class QMenuBar;
class QSplitter;
class QSystemTrayIcon;
class QToolButton;
class StatusPanel;
class TitleBar;
class ToolBarPanel;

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

    CatalogueController& catalogueController() const { return *context_.catalogue; }
    DetailsController& details() const { return *context_.details; }
    InfoRefreshController& infoRefresh() const { return *context_.infoRefresh; }
    FolderController& folders() const { return *context_.folders; }
    ViewingController& viewing() const { return *context_.viewing; }
    PreviewController& preview() const { return *context_.preview; }
    LockController& locks() const { return *context_.locks; }
    EditController& editing() const { return *context_.editing; }
    ClipboardController& clipboard() const { return *context_.clipboard; }
    CheckController& checks() const { return *context_.checks; }
    BackupController& backups() const { return *context_.backups; }
    FavouritesController& favourites() const { return *context_.favourites; }
    SettingsController& settings() const { return *context_.settings; }
    EncryptionController& encryption() const { return *context_.encryption; }
    CategoryTree* categoryTree() const { return context_.categoryTree; }
    TreeArea* treeArea() const { return context_.treeArea; }
    StatusPanel* statusPanel() const { return status_; }
    ProgressDialog* progressDialog() const { return progress_; }
    const MainMenus& menus() const { return *menus_; }
    QAction* toggleTreeAction() const { return toggleTree_; }

    bool treeAreaShown() const { return placement_->treeAreaShown(); }
    void setTreeAreaShown(bool shown) { placement_->setTreeAreaShown(shown); }
    void showTreePage(int page) { placement_->showTreePage(page); }
    // Enabled states of the node and folder menus, as when they open.
    void prepareNodeMenus();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    FrameCommands buildFrameCommands();
    void buildMenus(const FrameCommands& frame);
    void buildTray();
    void applyColours();

    Workspace& workspace_;
    WindowContext context_;
    CatalogueTreeModel* treeModel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    WindowPlacement* placement_ = nullptr;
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
