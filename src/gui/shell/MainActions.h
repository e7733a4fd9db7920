#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// Every command of the main window with its caption, and the menus that hold them.
// Commands whose features are not built yet stay disabled.
class MainActions : public QObject {
    Q_OBJECT
public:
    explicit MainActions(QWidget* window);

    // File menu
    QAction *open, *openAdd, *importDatabase, *exportDatabase, *restoreDatabase, *refreshFolders, *importLocal, *exit;
    QMenu* recentFiles;
    // Node menu of the category tree (also the Edit menu on the "By Category" page)
    QAction *addRecord, *addCategory, *modify, *remove, *cut, *copy, *paste, *viewPdf, *viewRefDefault, *viewRefProgram,
        *backupTo, *convert, *encrypt, *lock;
    QMenu *addMenu, *viewReferenceMenu;
    // File menu of the folder tree (the Edit menu on the "By Folder" page)
    QAction *folderViewPdf, *folderAddToCategory, *folderEncrypt, *folderExtract;
    // View menu
    QAction *setDefaultPdf, *viewDefaultPdf, *toggleTree, *togglePreview, *showInnerViewer, *showDetails, *manageByCategory,
        *manageByFolder, *expandAll, *collapseAll;
    // Tools menu
    QAction *backupAll, *backupSelected, *duplicateCheck, *validationCheck, *indexManager, *indexOptimization, *fullTextSearch,
        *searchWizard, *convertTools, *merge, *compress, *favourites, *settings;
    // Help menu
    QAction *help, *homePage, *bugReport, *about;
    // System and tray menus
    QAction *sysMinimize, *sysRestore, *sysMaximize, *sysClose, *trayOpen, *traySettings, *trayExit;
    QMenu* trayFavourites;

    QMenu *fileMenu, *nodeMenu, *folderMenu, *viewMenu, *toolMenu, *helpMenu, *systemMenu, *trayMenu;

private:
    QAction* action(QMenu* menu, const QString& caption, bool enabled = true);
};
