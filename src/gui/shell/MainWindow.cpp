/*
 * Builds the frameless main window and wires its controllers, menus, keys and tray icon. The
 * constructor runs buildWindow, buildFrameCommands, buildMenus and buildTray in that order because
 * each step reads what the one before set up. buildFrameCommands uses titleBar_ and placement_,
 * and buildTray uses menus_->tray. Every controller shares the one WindowContext, which
 * buildWindow fills in field by field. Menu opening, tree selection, page changes and cut or copy
 * all route through prepareNodeMenus to refresh enabled states. startUp opens the catalogue after
 * construction, the first showEvent restores placement, and closeEvent saves placement and closes
 * the catalogue.
 */
#include "MainWindow.h"

#include "MainToolBar.h"

#include "Command.h"
#include "MainMenus.h"
#include "StatusPanel.h"
#include "ToolBarPanel.h"
#include "TreeArea.h"
#include "WindowPlacement.h"
#include "core/ApplicationTitle.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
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
#include <QShortcut>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

MainWindow::MainWindow(Workspace& workspace)
    : QMainWindow(nullptr, Qt::Window | Qt::FramelessWindowHint), workspace_(workspace), context_{workspace, this}
{
    setObjectName(QStringLiteral("VelmarForm"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(Icons::program());
    buildWindow();
    // buildFrameCommands needs the title bar and placement_ from buildWindow, and its result is
    // handed straight to MainMenus, so these calls cannot be reordered.
    buildMenus(buildFrameCommands());
    buildTray();

    // status_ exists only after buildWindow. The tick runs once right away so the clock is filled
    // before the timer's first second passes.
    const auto tick = [this] {
        status_->showClock(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QLatin1Char(' '));
    };
    connect(&clock_, &QTimer::timeout, this, tick);
    tick();
    // showClock re-lays out the status bar only when the text length changes, so this
    // once-a-second tick is cheap.
    clock_.start(1000);
    resize(791, 544);
    setMinimumSize(toolBar_->sizeHint().width() + 12, 360);  // the whole tool bar shows
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow()
{
    // The central widget is the whole visible frame: its object name is what the border style
    // sheet targets.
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
    // The second pixmap is the same logo in QIcon's Disabled mode, so both title-bar icon states
    // come from one source image.
    titleBar_->setIcon(logo, QIcon(logo).pixmap(20, 20, QIcon::Disabled));
    hideTreeImage_ = titleBar_->addImageButton(Icons::themed("view-left-close", QStyle::SP_ArrowLeft),
                                               QStringLiteral("Hide Tree Management Area (F3)"));
    styleImage_ = titleBar_->addImageButton(Icons::themed("view-preview", QStyle::SP_FileDialogContentsView),
                                            QStringLiteral("Switch PDF View Style (F2)"));
    layout->addWidget(titleBar_);

    menuBar_ = new QMenuBar(central);
    // Keeps the menu bar inside the frameless frame, laid out under the title bar, rather than
    // handing it to a platform-wide menu bar.
    menuBar_->setNativeMenuBar(false);
    layout->addWidget(menuBar_);

    WindowContext& c = context_;
    // The model is parented to the window. The busy flag is a pointer into the workspace, so the
    // workspace must outlive the tree.
    treeModel_ = new CatalogueTreeModel(workspace_.catalogue, this);
    c.categoryTree = new CategoryTree(workspace_.catalogue, treeModel_);
    c.categoryTree->setBusyFlag(&workspace_.CatalogueBusy);
    // FolderController comes before TreeArea because TreeArea takes the folder view. The tree area
    // is then handed back to the controller, closing the loop.
    c.folders = new FolderController(c);
    c.treeArea = new TreeArea(c.categoryTree, c.folders->view());
    c.folders->setTreeArea(c.treeArea);
    // From here each controller receives the same context. At construction it sees only the fields
    // assigned above it.
    c.details = new DetailsController(c);

    c.infoRefresh = new InfoRefreshController(c);
    c.viewing = new ViewingController(c);
    c.preview = new PreviewController(c);
    c.catalogue = new CatalogueController(c);
    c.locks = new LockController(c);
    c.editing = new EditController(c);
    c.clipboard = new ClipboardController(c);
    c.checks = new CheckController(c);
    c.backups = new BackupController(c);
    c.favourites = new FavouritesController(c);
    c.encryption = new EncryptionController(c);
    c.pdfTools = new PdfToolsController(c);
    c.conversion = new ConvertController(c);
    c.settings = new SettingsController(c);
    // applyColours runs again whenever the settings controller reads options, not only at
    // start-up.
    connect(c.settings, &SettingsController::optionsRead, this, &MainWindow::applyColours);
    c.help = new HelpController(c);
    c.fullText = new FullTextController(c);
    c.search = new SearchController(c);
    // The tool bar is made only after every controller exists, since MakeMainToolBar takes the
    // filled context.
    toolBar_ = MakeMainToolBar(c, workspace_.ui, central);
    central->layout()->addWidget(toolBar_);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setHandleWidth(6);
    splitter_->addWidget(context_.treeArea);
    splitter_->addWidget(context_.details->area());
    // Neither pane can collapse. Together with the tiny minimum widths below, a drag can squeeze a
    // pane but never make it vanish.
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, false);
    // Either side can be narrowed almost to nothing, never hidden.
    context_.treeArea->setMinimumWidth(2);
    context_.details->area()->setMinimumWidth(1);
    // Extra width from resizing goes to the details side only. The tree keeps its size, starting
    // from the 230 of the 230/550 split.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({230, 550});
    // Handle 1 is the visible handle between the two panes; QSplitter never shows handle 0.
    splitter_->handle(1)->setToolTip(QStringLiteral("Drag to change the position"));
    layout->addWidget(splitter_, 1);
    // WindowPlacement gets the splitter and the hide-tree button, so showing or hiding the tree
    // and its button state live in one place.
    placement_ = new WindowPlacement(*this, context_, *splitter_, *hideTreeImage_);

    status_ = new StatusPanel(central);
    layout->addWidget(status_);
    setCentralWidget(central);
    progress_ = new ProgressDialog(this);
    progress_->setPreviewWindow(context_.preview->window());
}

FrameCommands MainWindow::buildFrameCommands()
{
    Ui& ui = workspace_.ui;
    // Wraps NewCommand with the window as parent and the shared Ui. In the captions, & marks the
    // mnemonic and text after a tab is shown as the key label.
    const auto command = [this, &ui](const char* caption, std::function<void()> run) {
        return NewCommand(this, QString::fromLatin1(caption), ui, std::move(run));
    };
    FrameCommands frame{};
    frame.exit = command("E&xit", [this] { close(); });
    frame.toggleTree = command("Hide &Tree Management Area (F3)",
                               [this] { placement_->setTreeAreaShown(!placement_->treeAreaShown()); });
    frame.manageByCategory =
        command("Manage By &Category (F6)", [this] { placement_->showTreePage(TreeArea::ByCategory); });
    frame.manageByFolder = command("Manage By &Folder (F6)", [this] { placement_->showTreePage(TreeArea::ByFolder); });
    frame.minimize = command("M&inimize", [this] { showMinimized(); });
    frame.restore = command("&Restore", [] {});  // the title bar restores; this item does nothing
    frame.maximize = command("M&aximize", [this] { showMaximized(); });
    frame.close = command("&Close\tAlt+F4", [this] { close(); });
    frame.trayOpen = command("&Open Quillery", [this] { bringToFront(); });
    frame.trayExit = command("&Exit", [this] { close(); });
    // The title-bar button, the menu item and F3 all end in this one action, so the tree toggles
    // the same way from each of them.
    toggleTree_ = frame.toggleTree;
    placement_->setToggleTreeAction(toggleTree_);
    connect(hideTreeImage_, &QToolButton::clicked, toggleTree_, &QAction::trigger);
    connect(styleImage_, &QToolButton::clicked, this,
            [this] { context_.details->setViewerShown(!context_.details->viewerShown()); });

    // These keys are window-wide QShortcuts. F3 goes through toggleTree_->trigger so that the
    // action's own connections run just as from the menu.
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"Alt+X", [this] { close(); }},
        {"F3", [this] { toggleTree_->trigger(); }},
        {"F6", [this] { placement_->switchTreePage(); }},
    };
    for (const auto& [key, run] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), this);
        connect(shortcut, &QShortcut::activated, this, run);
    }

    connect(titleBar_, &TitleBar::closeClicked, this, &QWidget::close);
    // A title-bar double-click toggles between maximized and normal.
    connect(titleBar_, &TitleBar::doubleClicked, this, [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(titleBar_, &TitleBar::iconDoubleClicked, this, &QWidget::close);
    connect(titleBar_, &TitleBar::iconClicked, this, [this] {
        const QWidget* icon = titleBar_->iconLabel();
        // The system menu opens at the icon's bottom edge, 10 pixels left of its left edge.
        menus_->system->popup(icon->mapToGlobal(QPoint(-10, icon->height())));
    });
    return frame;
}

void MainWindow::buildMenus(const FrameCommands& frame)
{
    // MainMenus takes the frame commands and the context, so it is built only after both are
    // complete.
    menus_ = std::make_unique<MainMenus>(this, context_, frame);
    for (QMenu* m : {menus_->file, menus_->edit, menus_->view, menus_->tools, menus_->help}) {
        menuBar_->addMenu(m);
        // Escape closes the menu and leaves the menu bar too, unlit: the bar leaves its
        // keyboard mode as it loses the focus. (Setting its active action to none instead
        // left it deaf to the next click on a title.)
        connect(m, &QMenu::aboutToHide, this, [this] {
            // The zero-delay shot waits until the hide has finished and any neighbouring menu has
            // opened. Focus moves only when no popup is up and the bar still holds the focus.
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget() && menuBar_->hasFocus())
                    context_.categoryTree->setFocus();
            });
        });
    }
    // The recent-files list is rebuilt each time File opens, so it always shows the current list.
    connect(menus_->file, &QMenu::aboutToShow, context_.viewing, &ViewingController::rebuildRecentFiles);
    connect(menus_->node, &QMenu::aboutToShow, this, &MainWindow::prepareNodeMenus);
    // Edit is refilled on every opening from the node or the folder menu, depending on the current
    // page. prepareNodeMenus runs first so the copied actions carry fresh enabled states.
    connect(menus_->edit, &QMenu::aboutToShow, this, [this] {
        prepareNodeMenus();
        menus_->edit->clear();
        menus_->edit->addActions((context_.treeArea->onCategoryPage() ? menus_->node : menus_->folder)->actions());
    });
    connect(menus_->view, &QMenu::aboutToShow, context_.catalogue, &CatalogueController::updateViewMenu);
    connect(menus_->tools, &QMenu::aboutToShow, this,
            [this] { context_.backups->prepareToolsMenu(context_.treeArea->onCategoryPage()); });
    // The tree's pointer status texts go through Ui, so they reach the status bar by the same path
    // as other messages.
    connect(context_.categoryTree, &CategoryTree::pointerStatus, this,
            [this](const QString& text) { workspace_.ui.status(text); });
    // Right-clicks in the tree and in the details grid both open the node menu. The folder view
    // opens the folder menu.
    connect(context_.categoryTree, &CategoryTree::menuRequested, this,
            [this](const QPoint& at) { menus_->node->popup(at); });
    connect(context_.details->grid(), &DetailsGrid::menuRequested, this,
            [this](const QPoint& at) { menus_->node->popup(at); });
    connect(context_.folders, &FolderController::menuRequested, this,
            [this](const QPoint& at) { menus_->folder->popup(at); });
    connect(menus_->folder, &QMenu::aboutToShow, this, &MainWindow::prepareNodeMenus);
    // The commands with keys must be enabled as the menus would be when the key is pressed.
    connect(context_.categoryTree, &CategoryTree::nodeSelected, this, &MainWindow::prepareNodeMenus);
    connect(context_.treeArea, &QTabWidget::currentChanged, this, &MainWindow::prepareNodeMenus);
    // Queued, so the refresh runs after every direct handler of cut or copy has finished and sees
    // the clipboard state they left.
    for (QAction* keyed : {context_.clipboard->cut, context_.clipboard->copy})
        connect(keyed, &QAction::triggered, this, &MainWindow::prepareNodeMenus, Qt::QueuedConnection);
}

void MainWindow::buildTray()
{
    // The tray menu is taken from menus_, so buildTray must follow buildMenus.
    tray_ = new QSystemTrayIcon(Icons::program(), this);
    tray_->setToolTip(QStringLiteral("Quillery -- Make PDF Management More Effective and Easier"));
    tray_->setContextMenu(menus_->tray);
    connect(menus_->tray, &QMenu::aboutToShow, context_.favourites, &FavouritesController::rebuildTrayMenu);
    // Without a system tray, favourites are offered in the Tools menu instead. The icon itself is
    // shown later, in the first showEvent, only when a tray exists.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        context_.favourites->offerInMenu(menus_->tools, context_.settings->settings);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a single activation brings the window forward; other reasons, such as a
        // context-menu request, are left to Qt.
        if (reason == QSystemTrayIcon::Trigger)
            bringToFront();
    });
}

void MainWindow::startUp()
{
    // The catalogue opens before the folder list, colours and check options are applied. Placement
    // comes last.
    context_.catalogue->open();
    context_.folders->readFolderList();
    applyColours();
    context_.checks->applyOptions(workspace_.options);
    placement_->place();
}

void MainWindow::applyColours()
{
    const Options& o = workspace_.options;
    const QPalette palette = QApplication::palette();
    // The three rank colours come from the options, each converted by ColorFromToolkit with the
    // current application palette.
    treeModel_->setRankColours(ColorFromToolkit(o.GoodColor, palette), ColorFromToolkit(o.JustColor, palette),
                               ColorFromToolkit(o.NeedColor, palette));
    context_.details->applyColours();
}

void MainWindow::bringToFront()
{
    // Covers both a minimized window and one hidden by changeEvent while the tray icon is up.
    // Raise and activate then bring it forward.
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::prepareNodeMenus()
{
    // One state is computed from the catalogue, the selected node and the current page, then
    // pushed to every controller, so all menus agree.
    const NodeMenuState state = NodeMenuStateOf(workspace_.catalogue, context_.categoryTree->selectedNode(),
                                                context_.treeArea->onCategoryPage());
    menus_->add->setEnabled(state.add);
    menus_->reference->setEnabled(state.viewReference);
    context_.catalogue->applyMenuState(state);
    context_.viewing->applyMenuState(state);
    context_.locks->applyMenuState(state);
    context_.editing->applyMenuState(state);
    context_.clipboard->applyMenuState(state);
    context_.backups->applyMenuState(state);
    context_.conversion->applyMenuState(state);
    // The folder menu is prepared with four actions taken from three different controllers.
    context_.folders->prepareMenu(context_.viewing->folderViewPdf, context_.editing->folderAddToCategory,
                                  context_.locks->folderEncrypt, context_.backups->extract);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Everything below runs only on the first show; later shows, such as returning from the tray,
    // skip it.
    if (firstShowDone_)
        return;
    firstShowDone_ = true;
    placement_->restore();
    context_.details->grid()->sizeColumns();
    // The Paused guard lives until showEvent returns, spanning the tray, status, import offer and
    // preview steps.
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->show();
    // A start that went wrong leaves its reason in the status bar.
    if (context_.catalogue->opened() == OpenOutcome::Loaded && !workspace_.store.pageTextRenewed()
        && !workspace_.store.pageTextRefolded() && workspace_.store.lockHolder().isEmpty())
        workspace_.ui.status(QStringLiteral("Ready"));
    // Runs whether or not the catalogue loaded.
    context_.catalogue->offerImportWhenEmpty();
    context_.preview->placeAtStart();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Placement is remembered first, while the window and splitter are still as the user left
    // them. Background refresh, preview and wizards are stopped before the catalogue closes.
    RunCommand(workspace_.ui, [this] {
        placement_->remember();
        context_.infoRefresh->cancel();
        context_.preview->hide();
        context_.search->closeWizards();
        context_.catalogue->close();
    });
    tray_->hide();
    // The close is always accepted; nothing here can refuse it.
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // With the tray icon up, minimizing hides the window to the tray. The hide is deferred so the
    // state change finishes first, and bringToFront undoes it with showNormal.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_->isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
}
