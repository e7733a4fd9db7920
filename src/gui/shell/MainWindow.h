#pragma once

#include "browse/DetailsListing.h"

#include <QMainWindow>
#include <QTimer>

class CatalogueTreeModel;
class CategoryTree;
class DetailsGrid;
class GuiUi;
class MainActions;
class PdfViewer;
class ProgressDialog;
class QMenu;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class QSystemTrayIcon;
class QToolButton;
class StatusPanel;
class TitleBar;
class ToolBarPanel;
class TreeArea;
class Workspace;

// The main window: skinned frame, menus, tool bar, the tree area beside the details
// area, and the status bar. It owns no catalogue data: the trees and grids are views of
// the workspace.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Workspace& workspace, GuiUi& ui);
    ~MainWindow() override;

    // Options, database, catalogue load and the inner viewer, in that order. Returns
    // false when the catalogue could not be loaded (the window still works).
    bool startUp();
    // A second start asked this one to show itself.
    void bringToFront();

    // Lists a node in the details grid (-1 empties it).
    void listNode(int node);
    // Keeps tree, last-selected setting and preview in step with grid row `row`.
    void selectRecordRow(int row);
    void viewPdf(const QString& path);
    // The selected record's file; message 5 without a selection, 63 for a category.
    void viewSelectedNode();
    void setTreeAreaShown(bool shown);
    void setInnerViewerShown(bool shown);
    void showTreePage(int page);
    void deleteSelectedNode();
    // The import of a folder tree, after question 22 (menu) or 33 (empty catalogue).
    void importFolder(int question);

    MainActions& actions() const { return *actions_; }
    CategoryTree* categoryTree() const { return categoryTree_; }
    DetailsGrid* detailsGrid() const { return grid_; }
    const DetailsListing& listing() const { return listing_; }
    StatusPanel* statusPanel() const { return status_; }
    TreeArea* treeArea() const { return treeArea_; }
    PdfViewer* innerViewer() const { return viewer_; }
    bool treeAreaShown() const;
    bool innerViewerShown() const;

    // Enabled states of the node and folder menus, as when they open.
    void prepareEditMenus();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void buildShortcuts();
    void buildTray();
    void connectCommands();
    void applyColours();
    void restoreWindowState();
    void rememberWindowState();
    void updateCounts();
    void afterReload(bool loaded);
    void rebuildRecentFiles();
    void prepareViewMenu();
    void prepareToolsMenu();
    void pauseBackup();
    void resumeBackup();
    int modal(const std::function<int()>& command);

    Workspace& workspace_;
    GuiUi& ui_;
    MainActions* actions_;
    DetailsListing listing_;
    CatalogueTreeModel* treeModel_ = nullptr;
    CategoryTree* categoryTree_ = nullptr;
    TreeArea* treeArea_ = nullptr;
    DetailsGrid* grid_ = nullptr;
    PdfViewer* viewer_ = nullptr;
    QStackedWidget* details_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TitleBar* titleBar_ = nullptr;
    QToolButton* hideTreeImage_ = nullptr;
    QToolButton* styleImage_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* editMenu_ = nullptr;
    ToolBarPanel* toolBar_ = nullptr;
    StatusPanel* status_ = nullptr;
    ProgressDialog* progress_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer clock_;
    bool firstShowDone_ = false;
    bool loaded_ = false;
};
