/*
 * Places, restores and remembers the main window and its tree area through the workspace options.
 * place runs first: it centres the window on the primary screen, then applies the saved width,
 * position and maximized state when WindowStateFrom says to restore. restore reselects the saved
 * nodes and brings back the tree area's visibility and page. remember copies the current geometry
 * and tree state into the options and writes them under AccessSettings. The show/hide and page
 * calls keep the hide button's icon and the toggle action's caption in step.
 */
#include "WindowPlacement.h"

#include "TreeArea.h"
#include "core/WindowState.h"
#include "core/Workspace.h"
#include "core/settings/SettingsAccess.h"
#include "gui/WindowContext.h"
#include "gui/browse/PreviewController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/widgets/Icons.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

WindowPlacement::WindowPlacement(QMainWindow& window, WindowContext& context, QSplitter& splitter,
                                 QToolButton& hideTreeImage)
    : QObject(&window), window_(window), context_(context), splitter_(splitter), hideTreeImage_(hideTreeImage)
{
}

bool WindowPlacement::treeAreaShown() const
{
    // isVisibleTo reads the tree area's own visibility relative to the window, so the answer holds
    // even while the window itself is hidden, such as before the first show.
    return context_.treeArea->isVisibleTo(&window_);
}

void WindowPlacement::setTreeAreaShown(bool shown)
{
    context_.treeArea->setVisible(shown);
    hideTreeImage_.setIcon(shown ? Icons::themed("view-left-close", QStyle::SP_ArrowLeft)
                                 : Icons::themed("view-left-new", QStyle::SP_ArrowRight));
    // toggleTree_ stays null until setToggleTreeAction is called; until then only the icon
    // changes.
    if (toggleTree_)
        toggleTree_->setText(shown ? QStringLiteral("Hide Tree Management Area (F3)")
                                   : QStringLiteral("Show Tree Management Area (F3)"));
}

void WindowPlacement::showTreePage(int page)
{
    context_.treeArea->setCurrentIndex(page);
}

void WindowPlacement::switchTreePage()
{
    showTreePage(context_.treeArea->onCategoryPage() ? TreeArea::ByFolder : TreeArea::ByCategory);
}

void WindowPlacement::place()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_.move(screen->availableGeometry().center() - window_.rect().center());
    const WindowStateToRestore state = WindowStateFrom(context_.workspace.options, context_.workspace.catalogue);
    if (!state.restore)
        return;
    applyTreeAreaWidth();
    // A saved coordinate of 0 keeps the centred value on that axis, so a window saved at exactly x
    // = 0 comes back horizontally centred.
    window_.move(state.position.x() != 0 ? state.position.x() : window_.x(),
                 state.position.y() != 0 ? state.position.y() : window_.y());
    if (state.maximized)
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
}

void WindowPlacement::restore()
{
    const WindowStateToRestore state = WindowStateFrom(context_.workspace.options, context_.workspace.catalogue);
    if (!state.restore)
        return;
    applyTreeAreaWidth();
    // Locked categories on the way stay shut without asking.
    context_.categoryTree->setExpansionGuard(true);
    for (const int node : state.select)
        context_.categoryTree->selectNode(node);
    // The guard is lifted once the saved path is selected, so categories the person expands later
    // behave as usual.
    context_.categoryTree->setExpansionGuard(false);
    if (!state.select.empty())
        context_.categoryTree->setFocus();
    setTreeAreaShown(state.showTree);
    if (!state.categoryPage)
        showTreePage(TreeArea::ByFolder);
}

void WindowPlacement::remember()
{
    Workspace& workspace = context_.workspace;
    Options& o = workspace.options;
    // A negative selectedNode (no selection) is stored as 0.
    o.LastExplorer = std::max(0, context_.categoryTree->selectedNode());
    // While maximized, normalGeometry gives the unmaximized position, so the next restore has a
    // normal place to return to.
    const QRect frame = window_.isMaximized() ? window_.normalGeometry() : window_.frameGeometry();
    o.MainPosX = frame.x();
    o.MainPosY = frame.y();
    o.MainStatus = window_.isMaximized() ? 1 : 0;
    o.ShowTreeView = treeAreaShown();
    o.ShowPDFPage = context_.treeArea->onCategoryPage();
    // The width is only updated while the area is shown, so hiding it keeps the last visible
    // width.
    if (treeAreaShown())
        o.TreeAreaWidth = context_.treeArea->width();
    context_.preview->rememberPlace();
    AccessSettings(workspace.ui, [&] { WriteWindowState(workspace.settings, o); });
}

void WindowPlacement::applyTreeAreaWidth()
{
    // QList::value returns 0 for a missing index. If TreeAreaSplitFor gives no split, the
    // splitter's sizes stay as they are.
    const int total = splitter_.sizes().value(0) + splitter_.sizes().value(1);
    if (const std::optional<TreeAreaSplit> split = TreeAreaSplitFor(context_.workspace.options.TreeAreaWidth, total))
        splitter_.setSizes({split->tree, split->grid});
}
