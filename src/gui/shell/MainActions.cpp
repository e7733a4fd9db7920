/*
 * Creates the main window's commands and the menus holding them, appended in the order they show:
 * file, node, folder, view, tools, help, system and tray. Each command comes from action(), which
 * adds it at the end of its menu and sets it enabled or disabled, so call order is menu order. The
 * menus and this object are children of the window and go with it; each action belongs to its
 * menu. Key names in captions, after a tab or in brackets, are text only: nothing here binds a key
 * or connects a command to code.
 */
#include "MainActions.h"

#include <QMenu>
#include <QWidget>

MainActions::MainActions(QWidget* window) : QObject(window)
{
    fileMenu = new QMenu(QStringLiteral("&File"), window);
    fileMenu->setObjectName(QStringLiteral("PM_FileMenu"));
    open = action(fileMenu, QStringLiteral("&Open...\tCtrl+O"));
    // "&&" shows one literal ampersand, so the caption reads "Open & Add To Records..." with A as
    // the accelerator; like most commands here it starts disabled.
    openAdd = action(fileMenu, QStringLiteral("Open && &Add To Records...\tCtrl+R"), false);
    // Only the submenu's title is set here; it starts with no entries.
    recentFiles = fileMenu->addMenu(QStringLiteral("&Recently Files..."));
    fileMenu->addSeparator();
    importDatabase = action(fileMenu, QStringLiteral("&Import From Database...\tCtrl+I"));
    exportDatabase = action(fileMenu, QStringLiteral("&Export To Database...\tCtrl+E"));
    restoreDatabase = action(fileMenu, QStringLiteral("Restore Last &Good Database"));
    fileMenu->addSeparator();
    refreshFolders = action(fileMenu, QStringLiteral("Re&fresh Folder List (F5)"), false);
    importLocal = action(fileMenu, QStringLiteral("Import PDF From &Local Drive"));
    fileMenu->addSeparator();
    // Exit, like Open and the three database commands, is created enabled by action's default.
    exit = action(fileMenu, QStringLiteral("E&xit"));

    // The node, folder, system and tray menus are built without a title, unlike the four with
    // menu-bar captions.
    nodeMenu = new QMenu(window);
    nodeMenu->setObjectName(QStringLiteral("PMNodeOp"));
    // The submenu is created by and owned by nodeMenu; addRecord and addCategory go into it rather
    // than into nodeMenu.
    addMenu = nodeMenu->addMenu(QStringLiteral("&Add"));
    addRecord = action(addMenu, QStringLiteral("PDF &File Record..."), false);
    addCategory = action(addMenu, QStringLiteral("PDF &Catagory..."), false);
    modify = action(nodeMenu, QStringLiteral("&Modify..."), false);
    // Delete and View PDF File are the only node-menu commands created enabled.
    remove = action(nodeMenu, QStringLiteral("&Delete"));
    nodeMenu->addSeparator();
    cut = action(nodeMenu, QStringLiteral("&Cut"), false);
    copy = action(nodeMenu, QStringLiteral("C&opy"), false);
    paste = action(nodeMenu, QStringLiteral("&Paste into..."), false);
    nodeMenu->addSeparator();
    viewPdf = action(nodeMenu, QStringLiteral("&View PDF File"));
    viewReferenceMenu = nodeMenu->addMenu(QStringLiteral("View Reference File"));
    viewRefDefault = action(viewReferenceMenu, QStringLiteral("With &Default Program"), false);
    viewRefProgram = action(viewReferenceMenu, QStringLiteral("With &Specified Program..."), false);
    nodeMenu->addSeparator();
    backupTo = action(nodeMenu, QStringLiteral("&Backup to..."), false);
    convert = action(nodeMenu, QStringLiteral("Co&nvert..."), false);
    encrypt = action(nodeMenu, QStringLiteral("&Encrypt..."), false);
    lock = action(nodeMenu, QStringLiteral("&Lock"), false);

    folderMenu = new QMenu(window);
    folderMenu->setObjectName(QStringLiteral("PMFileOp"));
    // All four folder-menu commands start disabled.
    folderViewPdf = action(folderMenu, QStringLiteral("&View PDF File"), false);
    folderAddToCategory = action(folderMenu, QStringLiteral("&Add to PDF Category..."), false);
    folderEncrypt = action(folderMenu, QStringLiteral("E&ncrypt PDF File..."), false);
    folderExtract = action(folderMenu, QStringLiteral("&Extract Archive File to..."), false);

    viewMenu = new QMenu(QStringLiteral("&View"), window);
    viewMenu->setObjectName(QStringLiteral("PM_ViewMenu"));
    setDefaultPdf = action(viewMenu, QStringLiteral("&Set Current PDF As Default"));
    viewDefaultPdf = action(viewMenu, QStringLiteral("&View Default PDF File"));
    viewMenu->addSeparator();
    toggleTree = action(viewMenu, QStringLiteral("Hide &Tree Management Area (F3)"));
    togglePreview = action(viewMenu, QStringLiteral("Hide &PDF Preview Window (F4)"), false);
    // The style and management submenus are kept in locals only, so their commands are reached
    // through showInnerViewer/showDetails and manageByCategory/manageByFolder; both style captions
    // name F2, both management captions F6.
    QMenu* style = viewMenu->addMenu(QStringLiteral("PDF Vie&w Style"));
    showInnerViewer = action(style, QStringLiteral("Show Inner Viewer (F2)"));
    showDetails = action(style, QStringLiteral("Show PDF File Details (F2)"));
    QMenu* management = viewMenu->addMenu(QStringLiteral("Tree &Management Style"));
    manageByCategory = action(management, QStringLiteral("Manage By &Category (F6)"));
    manageByFolder = action(management, QStringLiteral("Manage By &Folder (F6)"));
    viewMenu->addSeparator();
    expandAll = action(viewMenu, QStringLiteral("&Expand All Records"));
    collapseAll = action(viewMenu, QStringLiteral("&Collapse All Records"));

    toolMenu = new QMenu(QStringLiteral("&Tools"), window);
    toolMenu->setObjectName(QStringLiteral("PM_ToolMenu"));
    // Every Tools command is created disabled.
    backupAll = action(toolMenu, QStringLiteral("Backup &All"), false);
    backupSelected = action(toolMenu, QStringLiteral("&Backup Selected Node"), false);
    toolMenu->addSeparator();
    duplicateCheck = action(toolMenu, QStringLiteral("Record &Duplication Check"), false);
    validationCheck = action(toolMenu, QStringLiteral("PDF &Validation Check"), false);
    toolMenu->addSeparator();
    indexManager = action(toolMenu, QStringLiteral("F&ull Text Index Manager"), false);
    indexOptimization = action(toolMenu, QStringLiteral("Full Text Index &Optimization"), false);
    fullTextSearch = action(toolMenu, QStringLiteral("Full &Text Search\tCtrl+F7"), false);
    searchWizard = action(toolMenu, QStringLiteral("&PDF Search Wizard"), false);
    toolMenu->addSeparator();
    convertTools = action(toolMenu, QStringLiteral("C&onvert To Text/Image..."), false);
    merge = action(toolMenu, QStringLiteral("&Merge PDF File"), false);
    compress = action(toolMenu, QStringLiteral("&Compress PDF File"), false);
    toolMenu->addSeparator();
    favourites = action(toolMenu, QStringLiteral("&Favorite PDF List..."), false);
    settings = action(toolMenu, QStringLiteral("&Setting..."), false);

    helpMenu = new QMenu(QStringLiteral("&Help"), window);
    helpMenu->setObjectName(QStringLiteral("PM_HelpMenu"));
    // Every Help and system-menu command starts enabled.
    help = action(helpMenu, QStringLiteral("Quillery &Help (F1)"));
    homePage = action(helpMenu, QStringLiteral("&Quillery HomePage"));
    bugReport = action(helpMenu, QStringLiteral("&Bug Report"));
    helpMenu->addSeparator();
    about = action(helpMenu, QStringLiteral("&About Quillery"));

    systemMenu = new QMenu(window);
    systemMenu->setObjectName(QStringLiteral("PM_System"));
    sysMinimize = action(systemMenu, QStringLiteral("M&inimize"));
    sysRestore = action(systemMenu, QStringLiteral("&Restore"));
    sysMaximize = action(systemMenu, QStringLiteral("M&aximize"));
    systemMenu->addSeparator();
    sysClose = action(systemMenu, QStringLiteral("&Close\tAlt+F4"));

    trayMenu = new QMenu(window);
    trayMenu->setObjectName(QStringLiteral("PM_TrayIcon"));
    trayOpen = action(trayMenu, QStringLiteral("&Open Quillery"));
    // The favourites submenu is disabled as a whole, unlike recentFiles, which is left enabled
    // with no entries.
    trayFavourites = trayMenu->addMenu(QStringLiteral("&Favorite PDF(s) List"));
    trayFavourites->setEnabled(false);
    // traySettings starts disabled like settings in the Tools menu; the two are separate actions.
    traySettings = action(trayMenu, QStringLiteral("&Setting..."), false);
    trayMenu->addSeparator();
    trayExit = action(trayMenu, QStringLiteral("&Exit"));
}

// QMenu::addAction(text) makes a new action owned by menu and appends it, so an action is never
// shared between menus here; enabled defaults to true.
QAction* MainActions::action(QMenu* menu, const QString& caption, bool enabled)
{
    QAction* a = menu->addAction(caption);
    // A disabled action stays visible, greyed, in its menu.
    a->setEnabled(enabled);
    return a;
}
