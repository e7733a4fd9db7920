#include "MainWindow.h"

#include "MainToolBar.h"

#include "Command.h"
#include "MainMenus.h"
#include "StatusPanel.h"
#include "ToolBarPanel.h"
#include "TreeArea.h"
#include "core/ApplicationTitle.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/WindowState.h"
#include "core/Workspace.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/ToolkitColor.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/browse/FolderController.h"
#include "gui/browse/InfoRefreshController.h"
#include "gui/browse/PreviewController.h"
#include "gui/browse/PreviewWindow.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/catalogue/CatalogueTreeModel.h"
#include "gui/catalogue/CategoryTree.h"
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
#include "gui/tools/EncryptionController.h"
#include "gui/tools/PdfToolsController.h"
#include "gui/widgets/FrameResizer.h"
#include "gui/widgets/Icons.h"
#include "gui/widgets/ProgressDialog.h"
#include "gui/widgets/TitleBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

MainWindow::MainWindow(Workspace& workspace)
    : QMainWindow(nullptr, Qt::Window | Qt::FramelessWindowHint), workspace_(workspace)
{
    setObjectName(QStringLiteral("VelmarForm"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(Icons::program());
    buildWindow();
    buildMenus(buildFrameCommands());
    buildTray();

    const auto tick = [this] {
        status_->showClock(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QLatin1Char(' '));
    };
    connect(&clock_, &QTimer::timeout, this, tick);
    tick();
    clock_.start(1000);
    resize(791, 544);
    setMinimumSize(toolBar_->sizeHint().width() + 12, 360);  // the whole tool bar shows
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Frame"));
    central->setStyleSheet(QStringLiteral("#Frame { border: 1px solid #6f829c; }"));
    auto* layout = new QVBoxLayout(central);
    // The border around the children is where the edges resize the window.
    constexpr int grip = 4;
    layout->setContentsMargins(grip, grip, grip, grip);
    new FrameResizer(central, grip);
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

    treeModel_ = new CatalogueTreeModel(workspace_.catalogue, this);
    categoryTree_ = new CategoryTree(workspace_.catalogue, treeModel_);
    categoryTree_->setBusyFlag(&workspace_.CatalogueBusy);
    folders_ = new FolderController(workspace_, this);
    treeArea_ = new TreeArea(categoryTree_, folders_->view());
    folders_->setTreeArea(treeArea_);

    infoRefresh_ = new InfoRefreshController(workspace_, this);
    details_ = new DetailsController(workspace_, categoryTree_, this);
    viewing_ = new ViewingController(workspace_, *details_, *folders_, categoryTree_, treeArea_, this);
    preview_ = new PreviewController(workspace_, *details_, *viewing_, this);
    catalogue_ = new CatalogueController(workspace_, *details_, categoryTree_, treeArea_, this);
    locks_ = new LockController(workspace_, *details_, *folders_, categoryTree_, treeArea_, this);
    editing_ = new EditController(workspace_, *details_, *folders_, categoryTree_, treeArea_, this);
    clipboard_ = new ClipboardController(workspace_, *details_, *folders_, *catalogue_, *editing_, categoryTree_,
                                         treeArea_, this);
    checks_ = new CheckController(workspace_, *details_, categoryTree_, this);
    backups_ = new BackupController(workspace_, *folders_, categoryTree_, this);
    favourites_ = new FavouritesController(workspace_, *viewing_, this);
    encryption_ = new EncryptionController(workspace_, this);
    pdfTools_ = new PdfToolsController(workspace_, *details_, this);
    conversion_ = new ConvertController(workspace_, *details_, categoryTree_, this);
    locks_->setFileEncryptHandler([this](const QString& path) { encryption_->encryptFile(path); });
    settings_ = new SettingsController(
        workspace_, *checks_, [this] { applyColours(); }, this);
    viewing_->setAddFileHandler([this](const QString& file) { editing_->addFile(file, -1); });
    help_ = new HelpController(workspace_, this);
    fullText_ = new FullTextController(workspace_, *details_, *viewing_, this);
    search_ = new SearchController(workspace_, {*viewing_, *encryption_, *editing_, *catalogue_, *infoRefresh_}, this);
    toolBar_ = MakeMainToolBar(controllers(), workspace_.ui, central);
    central->layout()->addWidget(toolBar_);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setHandleWidth(6);
    splitter_->addWidget(treeArea_);
    splitter_->addWidget(details_->area());
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, false);
    // Either side can be narrowed almost to nothing, never hidden.
    treeArea_->setMinimumWidth(2);
    details_->area()->setMinimumWidth(1);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({230, 550});
    splitter_->handle(1)->setToolTip(QStringLiteral("Drag to change the position"));
    layout->addWidget(splitter_, 1);

    status_ = new StatusPanel(central);
    layout->addWidget(status_);
    setCentralWidget(central);
    progress_ = new ProgressDialog(this);
    progress_->setPreviewWindow(preview_->window());
}

Controllers MainWindow::controllers() const
{
    return {details_,    folders_,  viewing_,  preview_,    catalogue_, editing_, clipboard_, checks_, backups_,
            favourites_, settings_, pdfTools_, conversion_, locks_,     help_,    fullText_,  search_};
}

FrameCommands MainWindow::buildFrameCommands()
{
    Ui& ui = workspace_.ui;
    const auto command = [this, &ui](const char* caption, std::function<void()> run) {
        return NewCommand(this, QString::fromLatin1(caption), ui, std::move(run));
    };
    FrameCommands frame{};
    frame.exit = command("E&xit", [this] { close(); });
    frame.toggleTree = command("Hide &Tree Management Area (F3)", [this] { setTreeAreaShown(!treeAreaShown()); });
    frame.manageByCategory = command("Manage By &Category (F6)", [this] { showTreePage(TreeArea::ByCategory); });
    frame.manageByFolder = command("Manage By &Folder (F6)", [this] { showTreePage(TreeArea::ByFolder); });
    frame.minimize = command("M&inimize", [this] { showMinimized(); });
    frame.restore = command("&Restore", [] {});  // the title bar restores; this item does nothing
    frame.maximize = command("M&aximize", [this] { showMaximized(); });
    frame.close = command("&Close\tAlt+F4", [this] { close(); });
    frame.trayOpen = command("&Open Quillery", [this] { bringToFront(); });
    frame.trayExit = command("&Exit", [this] { close(); });
    toggleTree_ = frame.toggleTree;
    connect(hideTreeImage_, &QToolButton::clicked, toggleTree_, &QAction::trigger);
    connect(styleImage_, &QToolButton::clicked, this, [this] { details_->setViewerShown(!details_->viewerShown()); });

    const std::pair<const char*, std::function<void()>> keys[] = {
        {"Alt+X", [this] { close(); }},
        {"F3", [this] { toggleTree_->trigger(); }},
        {"F6", [this] { showTreePage(treeArea_->onCategoryPage() ? TreeArea::ByFolder : TreeArea::ByCategory); }},
    };
    for (const auto& [key, run] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), this);
        connect(shortcut, &QShortcut::activated, this, run);
    }

    connect(titleBar_, &TitleBar::closeClicked, this, &QWidget::close);
    connect(titleBar_, &TitleBar::doubleClicked, this, [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(titleBar_, &TitleBar::iconDoubleClicked, this, &QWidget::close);
    connect(titleBar_, &TitleBar::iconClicked, this, [this] {
        const QWidget* icon = titleBar_->iconLabel();
        menus_->system->popup(icon->mapToGlobal(QPoint(-10, icon->height())));
    });
    return frame;
}

void MainWindow::buildMenus(const FrameCommands& frame)
{
    menus_ = std::make_unique<MainMenus>(this, controllers(), frame);
    for (QMenu* m : {menus_->file, menus_->edit, menus_->view, menus_->tools, menus_->help}) {
        menuBar_->addMenu(m);
        // Escape closes the menu and leaves the menu bar too, unlit.
        connect(m, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activePopupWidget())
                    return;  // another menu of the bar opened
                menuBar_->setActiveAction(nullptr);
                if (menuBar_->hasFocus())
                    categoryTree_->setFocus();
            });
        });
    }
    connect(menus_->file, &QMenu::aboutToShow, viewing_, &ViewingController::rebuildRecentFiles);
    connect(menus_->node, &QMenu::aboutToShow, this, &MainWindow::prepareNodeMenus);
    connect(menus_->edit, &QMenu::aboutToShow, this, [this] {
        prepareNodeMenus();
        menus_->edit->clear();
        menus_->edit->addActions((treeArea_->onCategoryPage() ? menus_->node : menus_->folder)->actions());
    });
    connect(menus_->view, &QMenu::aboutToShow, catalogue_, &CatalogueController::updateViewMenu);
    connect(menus_->tools, &QMenu::aboutToShow, this,
            [this] { backups_->prepareToolsMenu(treeArea_->onCategoryPage()); });
    connect(categoryTree_, &CategoryTree::pointerStatus, this,
            [this](const QString& text) { workspace_.ui.status(text); });
    connect(categoryTree_, &CategoryTree::menuRequested, this, [this](const QPoint& at) { menus_->node->popup(at); });
    connect(details_->grid(), &DetailsGrid::menuRequested, this, [this](const QPoint& at) { menus_->node->popup(at); });
    connect(folders_, &FolderController::menuRequested, this, [this](const QPoint& at) { menus_->folder->popup(at); });
    connect(menus_->folder, &QMenu::aboutToShow, this, &MainWindow::prepareNodeMenus);
}

void MainWindow::buildTray()
{
    tray_ = new QSystemTrayIcon(Icons::program(), this);
    tray_->setToolTip(QStringLiteral("Quillery -- Make PDF Management More Effective and Easier"));
    tray_->setContextMenu(menus_->tray);
    connect(menus_->tray, &QMenu::aboutToShow, favourites_, &FavouritesController::rebuildTrayMenu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            bringToFront();
    });
}

void MainWindow::startUp()
{
    catalogue_->open();
    folders_->readFolderList();
    applyColours();
    checks_->applyOptions(workspace_.options);
    place();
}

void MainWindow::place()
{
    // Placed once, before the window is first shown: moves after that race with the
    // window manager.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const WindowStateToRestore state = WindowStateFrom(workspace_.options, workspace_.catalogue);
    if (!state.restore)
        return;
    move(state.position.x() != 0 ? state.position.x() : x(), state.position.y() != 0 ? state.position.y() : y());
    if (state.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::applyColours()
{
    const Options& o = workspace_.options;
    const QPalette palette = QApplication::palette();
    treeModel_->setRankColours(ColorFromToolkit(o.GoodColor, palette), ColorFromToolkit(o.JustColor, palette),
                               ColorFromToolkit(o.NeedColor, palette));
    details_->applyColours();
}

void MainWindow::bringToFront()
{
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::prepareNodeMenus()
{
    const NodeMenuState state =
        NodeMenuStateOf(workspace_.catalogue, categoryTree_->selectedNode(), treeArea_->onCategoryPage());
    menus_->add->setEnabled(state.add);
    menus_->reference->setEnabled(state.viewReference);
    catalogue_->applyMenuState(state);
    viewing_->applyMenuState(state);
    locks_->applyMenuState(state);
    editing_->applyMenuState(state);
    clipboard_->applyMenuState(state);
    backups_->applyMenuState(state);
    conversion_->applyMenuState(state);
    folders_->prepareMenu(viewing_->folderViewPdf, editing_->folderAddToCategory, locks_->folderEncrypt,
                          backups_->extract);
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
    toggleTree_->setText(shown ? QStringLiteral("Hide Tree Management Area (F3)")
                               : QStringLiteral("Show Tree Management Area (F3)"));
}

void MainWindow::showTreePage(int page)
{
    treeArea_->setCurrentIndex(page);
}

void MainWindow::restoreWindowState()
{
    const WindowStateToRestore state = WindowStateFrom(workspace_.options, workspace_.catalogue);
    if (!state.restore)
        return;
    // Locked categories on the way stay shut without asking.
    categoryTree_->setExpansionGuard(true);
    for (const int node : state.select)
        categoryTree_->selectNode(node);
    categoryTree_->setExpansionGuard(false);
    if (!state.select.empty())
        categoryTree_->setFocus();
    setTreeAreaShown(state.showTree);
    if (!state.categoryPage)
        showTreePage(TreeArea::ByFolder);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (firstShowDone_)
        return;
    firstShowDone_ = true;
    restoreWindowState();
    details_->grid()->sizeColumns();
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->show();
    // A start that went wrong leaves its reason in the status bar.
    if (catalogue_->opened() == OpenOutcome::Loaded && !workspace_.store.pageTextRenewed())
        workspace_.ui.status(QStringLiteral("Ready"));
    catalogue_->offerImportWhenEmpty();
    preview_->placeAtStart();
}

void MainWindow::rememberWindowState()
{
    Options& o = workspace_.options;
    o.LastExplorer = std::max(0, categoryTree_->selectedNode());
    const QRect frame = isMaximized() ? normalGeometry() : frameGeometry();
    o.MainPosX = frame.x();
    o.MainPosY = frame.y();
    o.MainStatus = isMaximized() ? 1 : 0;
    o.ShowTreeView = treeAreaShown();
    o.ShowPDFPage = treeArea_->onCategoryPage();
    preview_->rememberPlace();
    AccessSettings(workspace_.ui, [&] { WriteWindowState(workspace_.settings, o); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    RunCommand(workspace_.ui, [this] {
        rememberWindowState();
        infoRefresh_->cancel();
        preview_->hide();
        search_->closeWizards();
        catalogue_->close();
    });
    tray_->hide();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_->isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
}
