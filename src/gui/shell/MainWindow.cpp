#include "MainWindow.h"

#include "AboutBox.h"
#include "CatalogueTreeModel.h"
#include "CategoryTree.h"
#include "GuiUi.h"
#include "MainActions.h"
#include "StatusPanel.h"
#include "ToolBarPanel.h"
#include "TreeArea.h"
#include "browse/FolderImport.h"
#include "browse/PdfInfoRefresh.h"
#include "core/BuildConfig.h"
#include "core/MessageCatalogue.h"
#include "core/NodeDeletion.h"
#include "core/Workspace.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/ToolkitColor.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/browse/DetailsGridModel.h"
#include "gui/widgets/Icons.h"
#include "gui/widgets/PdfViewer.h"
#include "gui/widgets/ProgressDialog.h"
#include "gui/widgets/TitleBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QString appTitle()
{
    return QString::fromLatin1(BuildConfig::applicationTitle);
}

} // namespace

MainWindow::MainWindow(Workspace& workspace, GuiUi& ui)
    : QMainWindow(nullptr, Qt::Window | Qt::FramelessWindowHint), workspace_(workspace), ui_(ui),
      actions_(new MainActions(this))
{
    setObjectName(QStringLiteral("VelmarForm"));
    setWindowTitle(appTitle());
    setWindowIcon(Icons::program());
    buildWindow();
    buildMenus();
    buildShortcuts();
    buildTray();
    connectCommands();
    ui_.attach(this, status_, progress_);
    workspace_.store.setPdfInfoRefresher([this] { RefreshAllPdfInfo(workspace_.catalogue, ui_); });

    const auto tick = [this] {
        status_->showClock(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QLatin1Char(' '));
    };
    connect(&clock_, &QTimer::timeout, this, tick);
    tick();
    clock_.start(1000);
    resize(791, 544);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Frame"));
    central->setStyleSheet(QStringLiteral("#Frame { border: 1px solid #6f829c; }"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);

    titleBar_ = new TitleBar(this, TitleBar::Minimize | TitleBar::Maximize | TitleBar::Close, central);
    titleBar_->setCaption(QStringLiteral("Quillery"));
    const QPixmap logo = Icons::program().pixmap(20, 20);
    titleBar_->setIcon(logo, QIcon(logo).pixmap(20, 20, QIcon::Disabled));
    hideTreeImage_ = titleBar_->addImageButton(Icons::themed("view-left-close", QStyle::SP_ArrowLeft),
                                               QStringLiteral("Hide Tree Management Area (F3)"));
    styleImage_ = titleBar_->addImageButton(Icons::themed("view-preview", QStyle::SP_FileDialogContentsView),
                                            QStringLiteral("Switch PDF View Style (F2)"));
    layout->addWidget(titleBar_);

    menuBar_ = new QMenuBar(central);
    menuBar_->setNativeMenuBar(false);
    layout->addWidget(menuBar_);

    std::vector<ToolBarPanel::Button> buttons;
    auto command = [](QAction* action) -> std::function<void()> {
        if (!action->isEnabled())
            return {};
        return [action] { action->trigger(); };
    };
    MainActions& a = *actions_;
    buttons = {
        {"SBOpen", "Open PDF File", Icons::themed("document-open", QStyle::SP_DialogOpenButton), command(a.open)},
        {"SBOpenAdd", "Open PDF File Add As Record", Icons::themed("document-import", QStyle::SP_FileDialogNewFolder), command(a.openAdd)},
        {"SBImport", "Import From Database", Icons::themed("document-revert", QStyle::SP_ArrowDown), command(a.importDatabase)},
        {"SBExport", "Export To Database", Icons::themed("document-save", QStyle::SP_DialogSaveButton), command(a.exportDatabase)},
        {"SBRefresh", "Refresh Folder List", Icons::themed("view-refresh", QStyle::SP_BrowserReload), command(a.refreshFolders)},
        {"SBNewCategory", "Add New Category", Icons::themed("folder-new", QStyle::SP_FileDialogNewFolder), command(a.addCategory)},
        {"SBNewRecord", "Add New Record", Icons::themed("document-new", QStyle::SP_FileIcon), command(a.addRecord)},
        {"SBModify", "Modify Record (Selected in Tree Management)", Icons::themed("document-edit", QStyle::SP_FileDialogDetailedView), command(a.modify)},
        {"SBDelete", "Delete Record (Selected in Tree Management)", Icons::themed("edit-delete", QStyle::SP_TrashIcon),
         [this] { deleteSelectedNode(); }},
        {"SBEncrypt", "Encrypt Record or PDF File (Selected in Tree Management)", Icons::themed("document-encrypt", QStyle::SP_VistaShield), command(a.encrypt)},
        {"SBViewDetails", "View PDF File (Selected in Tree Management)", Icons::themed("document-preview", QStyle::SP_FileDialogContentsView),
         [this] { viewSelectedNode(); }},
        {"SBPDFSearch", "PDF Search Wizard", Icons::themed("edit-find", QStyle::SP_FileDialogInfoView), command(a.searchWizard)},
        {"SBFTSearch", "PDF Full Text Search", Icons::themed("system-search", QStyle::SP_FileDialogListView), command(a.fullTextSearch)},
        {"SBRender", "Convert PDF To Text/Images", Icons::themed("image-x-generic", QStyle::SP_DesktopIcon), command(a.convertTools)},
        {"SBMerge", "Merge PDF Files", Icons::themed("merge", QStyle::SP_ArrowRight), command(a.merge)},
        {"SBCompress", "Compress PDF File", Icons::themed("package-x-generic", QStyle::SP_DriveFDIcon), command(a.compress)},
        {"SBSetting", "Setting", Icons::themed("configure", QStyle::SP_ComputerIcon), command(a.settings)},
        {"SBAbout", "About Quillery", Icons::themed("help-about", QStyle::SP_MessageBoxInformation), command(a.about)},
    };
    toolBar_ = new ToolBarPanel(buttons, central);
    layout->addWidget(toolBar_);

    treeModel_ = new CatalogueTreeModel(workspace_.catalogue, this);
    categoryTree_ = new CategoryTree(workspace_.catalogue, treeModel_);
    categoryTree_->setBusyFlag(&workspace_.CatalogueBusy);
    auto* folderTree = new QWidget;  // the folder tree comes with folder browsing
    folderTree->setObjectName(QStringLiteral("TV_Folder"));
    treeArea_ = new TreeArea(categoryTree_, folderTree);

    grid_ = new DetailsGrid(listing_);
    viewer_ = new PdfViewer;
    viewer_->setShowToolbar(true);
    details_ = new QStackedWidget;
    details_->addWidget(grid_);
    details_->addWidget(viewer_);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setHandleWidth(6);
    splitter_->setToolTip(QStringLiteral("Drag to change the position"));
    splitter_->addWidget(treeArea_);
    splitter_->addWidget(details_);
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, false);
    // The splitter stops 10 pixels from the left edge and 14 from the right.
    treeArea_->setMinimumWidth(2);
    details_->setMinimumWidth(1);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({230, 550});
    layout->addWidget(splitter_, 1);

    status_ = new StatusPanel(central);
    layout->addWidget(status_);
    setCentralWidget(central);
    progress_ = new ProgressDialog(this);
}

void MainWindow::buildMenus()
{
    MainActions& a = *actions_;
    menuBar_->addMenu(a.fileMenu);
    editMenu_ = menuBar_->addMenu(QStringLiteral("&Edit"));
    menuBar_->addMenu(a.viewMenu);
    menuBar_->addMenu(a.toolMenu);
    menuBar_->addMenu(a.helpMenu);
    connect(editMenu_, &QMenu::aboutToShow, this, [this] {
        prepareEditMenus();
        editMenu_->clear();
        editMenu_->addActions((treeArea_->onCategoryPage() ? actions_->nodeMenu : actions_->folderMenu)->actions());
    });
    connect(a.nodeMenu, &QMenu::aboutToShow, this, &MainWindow::prepareEditMenus);
    connect(a.folderMenu, &QMenu::aboutToShow, this, &MainWindow::prepareEditMenus);
    connect(a.fileMenu, &QMenu::aboutToShow, this, &MainWindow::rebuildRecentFiles);
    connect(a.viewMenu, &QMenu::aboutToShow, this, &MainWindow::prepareViewMenu);
    connect(a.toolMenu, &QMenu::aboutToShow, this, &MainWindow::prepareToolsMenu);
    a.open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    a.importDatabase->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    a.exportDatabase->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    addActions({a.open, a.importDatabase, a.exportDatabase});
}

void MainWindow::buildShortcuts()
{
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"Alt+X", [this] { close(); }},
        {"F1", [this] { actions_->help->trigger(); }},
        {"F2", [this] { setInnerViewerShown(!innerViewerShown()); }},
        {"F3", [this] { setTreeAreaShown(!treeAreaShown()); }},
        {"F6", [this] { showTreePage(treeArea_->onCategoryPage() ? TreeArea::ByFolder : TreeArea::ByCategory); }},
    };
    for (const auto& [key, run] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    }
}

void MainWindow::buildTray()
{
    tray_ = new QSystemTrayIcon(Icons::program(), this);
    tray_->setToolTip(QStringLiteral("Quillery -- Make PDF Management More Effective and Easier"));
    tray_->setContextMenu(actions_->trayMenu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            bringToFront();
    });
}

void MainWindow::connectCommands()
{
    MainActions& a = *actions_;
    connect(a.open, &QAction::triggered, this, [this] {
        const QString file = ui_.chooseFile({QStringLiteral("Open PDF File"), QStringLiteral("PDF File (*.PDF)|*.PDF"),
                                             QStringLiteral("PDF"), QString(), false});
        if (!file.isEmpty())
            viewPdf(file);
    });
    connect(a.importDatabase, &QAction::triggered, this, [this] { afterReload(workspace_.store.ImportFromDatabase()); });
    connect(a.exportDatabase, &QAction::triggered, this,
            [this] { modal([this] { return workspace_.store.ExportToDatabase(ExportMode::Interactive, true); }); });
    connect(a.restoreDatabase, &QAction::triggered, this, [this] { afterReload(workspace_.store.RestoreDatabase()); });
    connect(a.importLocal, &QAction::triggered, this, [this] { importFolder(22); });
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(a.remove, &QAction::triggered, this, &MainWindow::deleteSelectedNode);
    connect(a.viewPdf, &QAction::triggered, this, &MainWindow::viewSelectedNode);
    connect(a.viewDefaultPdf, &QAction::triggered, this, [this] {
        const QString file = workspace_.options.DefaultPdf;
        if (!file.trimmed().isEmpty())
            viewPdf(file);
    });
    connect(a.setDefaultPdf, &QAction::triggered, this, [this] {
        if (!viewer_->hasDocument())
            return;
        workspace_.options.DefaultPdf = viewer_->src();
        if (workspace_.settings.OpenKey(SettingsStore::optionKey, true)) {
            try {
                workspace_.settings.WriteString(QStringLiteral("Default PDF"), viewer_->src());
            } catch (const SettingsError&) {
                ui_.showMessage(2);
            }
            workspace_.settings.CloseKey();
        }
    });
    connect(a.toggleTree, &QAction::triggered, this, [this] { setTreeAreaShown(!treeAreaShown()); });
    connect(hideTreeImage_, &QToolButton::clicked, this, [this] { setTreeAreaShown(!treeAreaShown()); });
    connect(styleImage_, &QToolButton::clicked, this, [this] { setInnerViewerShown(!innerViewerShown()); });
    connect(a.showInnerViewer, &QAction::triggered, this, [this] { setInnerViewerShown(true); });
    connect(a.showDetails, &QAction::triggered, this, [this] { setInnerViewerShown(false); });
    connect(a.manageByCategory, &QAction::triggered, this, [this] { showTreePage(TreeArea::ByCategory); });
    connect(a.manageByFolder, &QAction::triggered, this, [this] { showTreePage(TreeArea::ByFolder); });
    for (auto [action, expand] : {std::pair{a.expandAll, true}, std::pair{a.collapseAll, false}}) {
        connect(action, &QAction::triggered, this, [this, expand = expand] {
            pauseBackup();
            showTreePage(TreeArea::ByCategory);
            expand ? categoryTree_->expandAllNodes() : categoryTree_->collapseAllNodes();
            resumeBackup();
        });
    }
    connect(a.help, &QAction::triggered, this, [this] { viewPdf(workspace_.paths.tutorialPdf()); });
    connect(a.homePage, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(BuildConfig::homePage))); });
    connect(a.bugReport, &QAction::triggered, this, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:%1?subject=Bug Report").arg(QString::fromUtf8(BuildConfig::supportEmail))));
    });
    connect(a.about, &QAction::triggered, this, [this] {
        modal([this] {
            AboutBox box(this);
            return box.exec();
        });
    });
    connect(a.sysMinimize, &QAction::triggered, this, &QWidget::showMinimized);
    connect(a.sysMaximize, &QAction::triggered, this, &QWidget::showMaximized);
    connect(a.sysClose, &QAction::triggered, this, &QWidget::close);
    connect(a.trayOpen, &QAction::triggered, this, &MainWindow::bringToFront);
    connect(a.trayExit, &QAction::triggered, this, &QWidget::close);

    connect(titleBar_, &TitleBar::closeClicked, this, &QWidget::close);
    connect(titleBar_, &TitleBar::doubleClicked, this, [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(titleBar_, &TitleBar::iconDoubleClicked, this, &QWidget::close);
    connect(titleBar_, &TitleBar::iconClicked, this, [this] {
        const QWidget* icon = titleBar_->iconLabel();
        actions_->systemMenu->popup(icon->mapToGlobal(QPoint(-10, icon->height())));
    });

    connect(categoryTree_, &CategoryTree::nodeSelected, this, &MainWindow::listNode);
    connect(categoryTree_, &CategoryTree::pointerStatus, this, [this](const QString& text) { ui_.status(text); });
    connect(categoryTree_, &CategoryTree::nodeActivated, this,
            [this](int node) { viewPdf(workspace_.catalogue.row(node)[RecordColumn::FilePath]); });
    connect(categoryTree_, &CategoryTree::menuRequested, this, [this](const QPoint& at) { actions_->nodeMenu->popup(at); });
    connect(grid_, &DetailsGrid::rowSelected, this, &MainWindow::selectRecordRow);
    connect(grid_, &DetailsGrid::menuRequested, this, [this](const QPoint& at) { actions_->nodeMenu->popup(at); });
}

bool MainWindow::startUp()
{
    const bool optionsRead = ReadOptions(workspace_.settings, workspace_.paths, workspace_.options, workspace_.periodicBackup, ui_);
    applyColours();
    loaded_ = optionsRead && workspace_.store.ConnectCatalogue() && workspace_.store.LoadRecords() == 0;
    QDir().mkpath(workspace_.paths.compressDir());
    const bool duplicates = workspace_.options.DuplicateMode == 1 || workspace_.options.DuplicateMode == 2;
    actions_->duplicateCheck->setStatusTip(duplicates ? QStringLiteral("Start checking duplicated links...")
                                                      : QStringLiteral("Activate this item by [Tools]->[Settings]."));
    actions_->duplicateCheck->setToolTip(actions_->duplicateCheck->statusTip());
    updateCounts();
    return loaded_;
}

void MainWindow::applyColours()
{
    const Options& o = workspace_.options;
    const QPalette palette = QApplication::palette();
    treeModel_->setRankColours(ColorFromToolkit(o.GoodColor, palette), ColorFromToolkit(o.JustColor, palette),
                               ColorFromToolkit(o.NeedColor, palette));
    grid_->gridModel()->setRowColours(ColorFromToolkit(o.DetailsColor, palette), ColorFromToolkit(o.DetailsColor1, palette));
}

void MainWindow::bringToFront()
{
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::listNode(int node)
{
    const DetailsListing::Outcome outcome = listing_.list(workspace_.catalogue, node, workspace_.CatalogueBusy);
    if (outcome == DetailsListing::Outcome::RowSelected) {
        grid_->selectRowNumber(listing_.currentRow());
        workspace_.options.LastExplorer = node;
        return;
    }
    if (outcome != DetailsListing::Outcome::Listed)
        return;
    grid_->showListing();
    if (node >= 0) {
        updateCounts();
        grid_->sizeColumns();
    }
}

void MainWindow::selectRecordRow(int row)
{
    if (workspace_.CatalogueBusy || row < 1)
        return;
    const int id = listing_.rowId(row);
    if (id < 1 || id > workspace_.catalogue.size())
        return;
    listing_.setCurrentRow(row);
    categoryTree_->selectNode(id - 1);
    categoryTree_->setFocus();
    workspace_.options.LastExplorer = id - 1;
}

void MainWindow::updateCounts()
{
    ui_.counts(listing_.countsText(workspace_.catalogue.recordCount()));
}

void MainWindow::viewPdf(const QString& path)
{
    viewer_->setSrc(path);
    if (!viewer_->hasDocument()) {
        ui_.showMessage(55);
        return;
    }
    setInnerViewerShown(true);
    try {
        RememberRecentFile(workspace_.options.His, path, workspace_.settings);
    } catch (const SettingsError&) {
        ui_.showMessage(2);
    }
}

void MainWindow::viewSelectedNode()
{
    const int node = categoryTree_->selectedNode();
    if (node < 0)
        ui_.showMessage(5);
    else if (workspace_.catalogue.isCategory(node))
        ui_.showMessage(63);
    else
        viewPdf(workspace_.catalogue.row(node)[RecordColumn::FilePath]);
}

void MainWindow::rebuildRecentFiles()
{
    QMenu* menu = actions_->recentFiles;
    menu->clear();
    const auto& recent = workspace_.options.His;
    for (size_t n = 0; n < recent.size(); ++n) {
        if (recent[n].trimmed().isEmpty())
            continue;
        const QString path = recent[n];
        // A literal "&" in a path must not become an accelerator.
        QString caption = QStringLiteral("&%1 : %2").arg(n).arg(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(menu->addAction(caption), &QAction::triggered, this, [this, path] { viewPdf(path); });
    }
    menu->setEnabled(!menu->isEmpty());
}

void MainWindow::prepareEditMenus()
{
    MainActions& a = *actions_;
    const Catalogue& catalogue = workspace_.catalogue;
    const int node = categoryTree_->selectedNode();
    const bool selected = node >= 0 && treeArea_->onCategoryPage();
    const bool record = selected && !catalogue.isCategory(node);
    // Commands whose features come later stay off whatever is selected.
    a.remove->setEnabled(selected);
    a.viewPdf->setEnabled(record);
    for (QAction* later : {a.modify, a.backupTo, a.encrypt, a.cut, a.copy, a.convert, a.viewRefDefault, a.viewRefProgram, a.lock,
                           a.paste})
        later->setEnabled(false);
    a.lock->setText(selected && catalogue.data(node).Locked ? QStringLiteral("Unlock") : QStringLiteral("&Lock"));
    a.addMenu->setEnabled(true);
    a.viewReferenceMenu->setEnabled(record);
}

void MainWindow::prepareViewMenu()
{
    const bool hasNodes = !workspace_.catalogue.isEmpty();
    actions_->expandAll->setEnabled(hasNodes);
    actions_->collapseAll->setEnabled(hasNodes);
}

void MainWindow::prepareToolsMenu()
{
    // Backups come with their own feature; until then both stay off.
    actions_->backupAll->setEnabled(false);
    actions_->backupSelected->setEnabled(false);
}

bool MainWindow::treeAreaShown() const
{
    return treeArea_->isVisibleTo(this);
}

void MainWindow::setTreeAreaShown(bool shown)
{
    treeArea_->setVisible(shown);
    hideTreeImage_->setIcon(shown ? Icons::themed("view-left-close", QStyle::SP_ArrowLeft)
                                  : Icons::themed("view-left-new", QStyle::SP_ArrowRight));
    actions_->toggleTree->setText(shown ? QStringLiteral("Hide Tree Management Area (F3)")
                                        : QStringLiteral("Show Tree Management Area (F3)"));
}

bool MainWindow::innerViewerShown() const
{
    return details_->currentWidget() == viewer_;
}

void MainWindow::setInnerViewerShown(bool shown)
{
    details_->setCurrentWidget(shown ? static_cast<QWidget*>(viewer_) : grid_);
    if (shown && viewer_->src().isEmpty())
        viewer_->setSrc(workspace_.paths.tutorialPdf());
}

void MainWindow::showTreePage(int page)
{
    treeArea_->setCurrentIndex(page);
}

void MainWindow::deleteSelectedNode()
{
    const int node = categoryTree_->selectedNode();
    if (node < 0) {
        ui_.showMessage(5);
        return;
    }
    // Password-protected nodes need the password first; that check comes with locks.
    if (workspace_.catalogue.data(node).HasPassword())
        return;
    showTreePage(TreeArea::ByCategory);
    const int parent = DeleteNode(workspace_, node, true);
    if (parent == -2)
        return;
    if (parent >= 0)
        categoryTree_->selectNode(parent);
    listNode(parent);
    updateCounts();
}

void MainWindow::importFolder(int question)
{
    pauseBackup();
    const ImportOutcome outcome = ImportFromFolder(workspace_, question);
    resumeBackup();
    if (outcome.kind != ImportOutcome::Imported && outcome.kind != ImportOutcome::NothingImported)
        return;
    grid_->sizeColumns();
    afterReload(true);
}

void MainWindow::afterReload(bool loaded)
{
    if (!loaded)
        return;
    if (workspace_.catalogue.isEmpty()) {
        listNode(-1);
        updateCounts();
        return;
    }
    categoryTree_->selectNode(0);
    listNode(0);
}

void MainWindow::pauseBackup()
{
    workspace_.periodicBackup.pause();
}

void MainWindow::resumeBackup()
{
    workspace_.periodicBackup.resume();
}

int MainWindow::modal(const std::function<int()>& command)
{
    pauseBackup();
    const int result = command();
    resumeBackup();
    return result;
}

void MainWindow::restoreWindowState()
{
    const Options& o = workspace_.options;
    if (!o.PreviewPos)
        return;
    const int count = workspace_.catalogue.size();
    if (count > 0) {
        // The parent first, so that a record shows in its category's listing.
        const int node = std::clamp(o.LastExplorer, 0, count - 1);
        const int parent = workspace_.catalogue.parentOf(node);
        if (parent >= 0)
            categoryTree_->selectNode(parent);
        categoryTree_->selectNode(node);
        categoryTree_->setFocus();
    }
    if (o.MainPosX != 0 || o.MainPosY != 0)
        move(o.MainPosX != 0 ? o.MainPosX : x(), o.MainPosY != 0 ? o.MainPosY : y());
    if (o.MainStatus == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
    setTreeAreaShown(o.ShowTreeView);
    if (!o.ShowPDFPage)
        showTreePage(TreeArea::ByFolder);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (firstShowDone_)
        return;
    firstShowDone_ = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    restoreWindowState();
    grid_->sizeColumns();
    pauseBackup();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->show();
    ui_.status(QStringLiteral("Ready"));
    if (workspace_.catalogue.isEmpty() && loaded_)
        QTimer::singleShot(0, this, [this] { importFolder(33); });
    if (!workspace_.options.PreviewShow)
        actions_->togglePreview->setText(QStringLiteral("Show &PDF Preview Window (F4)"));
    resumeBackup();
}

void MainWindow::rememberWindowState()
{
    Options& o = workspace_.options;
    const int node = categoryTree_->selectedNode();
    o.LastExplorer = std::max(0, node);
    const QRect frame = isMaximized() ? normalGeometry() : geometry();
    o.MainPosX = frame.x();
    o.MainPosY = frame.y();
    o.MainStatus = isMaximized() ? 1 : 0;
    o.ShowTreeView = treeAreaShown();
    o.ShowPDFPage = treeArea_->onCategoryPage();
    try {
        WriteWindowState(workspace_.settings, o);
    } catch (const SettingsError&) {
        ui_.showMessage(2);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    rememberWindowState();
    workspace_.periodicBackup.pause();
    bool saved = true;
    if (workspace_.options.BackupRecord) {
        workspace_.CatalogueBusy = true;
        if (!QFileInfo::exists(workspace_.paths.databaseFile())) {
            ui_.showMessage(1);
            saved = false;
        } else if (workspace_.store.SaveAllRecords(true) != 0) {
            ui_.showMessage(0);
            saved = false;
        }
        workspace_.CatalogueBusy = false;
    }
    // A failed save keeps the archive scratch folder and the connection as they are.
    if (saved) {
        QDir(workspace_.paths.scratchDir()).removeRecursively();
        ui_.progress(QStringLiteral("\n\n       Reorganizing System Data, Please Wait..."));
        {
            BusyScope busy(ui_);
            workspace_.store.closeForExit();
        }
        ui_.hideProgress();
    }
    tray_->hide();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_->isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
}
