/*
 * Shows the catalogue model as a single-selection tree and turns the view's events into signals
 * for the window: a current-index change becomes nodeSelected, pointer moves become pointerStatus
 * and a tooltip, a double click on a record becomes nodeActivated, and a right click becomes
 * menuRequested. Every expansion passes through the expanded handler, which folds a locked
 * category back and reopens it only through the unlock handler. The helpers take node numbers, map
 * them with indexOfNode, and check isExpanded afterwards because an expand may be refused.
 */
#include "CategoryTree.h"

#include "CatalogueTreeModel.h"
#include "core/BusyFlag.h"
#include "core/Catalogue.h"
#include "gui/widgets/ListPalette.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QToolTip>

namespace {

// Tooltip used when the pointer is over no node.
const QString kEmptySpaceTip = QStringLiteral("Click the link to view PDF file");

}  // namespace

CategoryTree::CategoryTree(Catalogue& catalogue, CatalogueTreeModel* model, QWidget* parent)
    : NodeTreeView(parent), catalogue_(catalogue), model_(model)
{
    setModel(model);
    setObjectName(QStringLiteral("TV_URL"));
    header()->hide();
    setIndentation(19);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    setUniformRowHeights(true);
    setSelectionMode(SingleSelection);
    setExpandsOnDoubleClick(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped to screen coordinates
    // before being passed on.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(viewport()->mapToGlobal(at)); });
    ApplyListPalette(this);

    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        const int node = model_->nodeOf(index);
        if (node >= 0 && catalogue_.data(node).Locked) {
            collapse(index);  // a locked category opens only once unlocked
            // The guard is tested first, so the unlock handler is never called while it is raised;
            // with no handler set, the category simply stays shut.
            if (!guard_ && unlock_ && unlock_(node)) {
                // This emits expanded again, and that nested call reaches model_->setExpanded only
                // if the catalogue no longer reports the node as Locked.
                expand(index);
                setCurrentIndex(index);  // opened with its password, it is listed
            }
            return;
        }
        model_->setExpanded(index, true);
    });
    // The model records every collapse as well as every expand, so its state follows the view.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { model_->setExpanded(index, false); });
}

bool CategoryTree::busy() const
{
    // With no flag set, the tree is never busy.
    return busy_ && busy_->isRaised();
}

int CategoryTree::selectedNode() const
{
    return model_->nodeOf(currentIndex());
}

void CategoryTree::selectNode(int node)
{
    const QModelIndex index = model_->indexOfNode(node);
    // An unknown node clears the current index, and currentChanged then reports whatever nodeOf
    // gives for an invalid index.
    if (!index.isValid()) {
        setCurrentIndex({});
        return;
    }
    QModelIndexList ancestors;
    // prepend builds the list root first. For node C under B under A the list is [A, B]: A opens,
    // then B, and if B stays shut, B becomes the target.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ancestors.prepend(up);
    QModelIndex target = index;
    for (const QModelIndex& up : ancestors) {
        expand(up);
        // expand can be folded back by the expanded handler when the ancestor is locked.
        if (!isExpanded(up)) {
            target = up;  // a locked category that stayed shut hides what lies inside
            break;
        }
    }
    setCurrentIndex(target);
    scrollTo(target);
}

void CategoryTree::setSubtreeExpanded(const QModelIndex& index, bool expanded)
{
    // Leaves are skipped: a row with no children is neither expanded nor collapsed.
    const int rows = model_->rowCount(index);
    if (rows == 0)
        return;
    setExpanded(index, expanded);
    if (expanded && !isExpanded(index))
        return;  // a locked category stayed shut: what lies below stays out of reach
    // Depth first, so collapsing closes every descendant as well as the node.
    for (int r = 0; r < rows; ++r)
        setSubtreeExpanded(model_->index(r, 0, index), expanded);
}

void CategoryTree::expandNode(int node)
{
    // Opens one level only; a locked node goes through the unlock handler.
    expand(model_->indexOfNode(node));
}

void CategoryTree::revealNode(int node)
{
    // Starts at the parent and walks upward, so the node itself keeps its state.
    for (QModelIndex up = model_->indexOfNode(node).parent(); up.isValid(); up = up.parent())
        expand(up);
}

void CategoryTree::collapseSubtree(int node)
{
    setSubtreeExpanded(model_->indexOfNode(node), false);
}

void CategoryTree::expandAllNodes()
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        setSubtreeExpanded(model_->index(r, 0), true);
        // Forces a redraw after each top-level branch instead of waiting for the event loop.
        viewport()->repaint();
    }
}

void CategoryTree::collapseAllNodes()
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        setSubtreeExpanded(model_->index(r, 0), false);
        viewport()->repaint();
    }
}

void CategoryTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base call runs first so currentIndex() is already updated for anyone reacting to the
    // signal.
    QTreeView::currentChanged(current, previous);
    if (!busy())
        emit nodeSelected(model_->nodeOf(current));
}

void CategoryTree::track(const QPoint& position, const QPoint& global)
{
    if (busy())
        return;
    const int node = model_->nodeOf(indexAt(position));
    QString status = QStringLiteral("Ready");
    QString tip = kEmptySpaceTip;
    if (node >= 0) {
        // Over a node, the status is the record's FilePath column and the tip is its Comment or
        // Hint column, chosen by CommentAsHint.
        status = catalogue_.row(node)[RecordColumn::FilePath];
        tip = catalogue_.data(node).CommentAsHint ? catalogue_.row(node)[RecordColumn::Comment]
                                                  : catalogue_.row(node)[RecordColumn::Hint];
    }
    // Moving within the same row repeats the same status, so it is emitted only when it changes.
    if (status != lastStatus_) {
        lastStatus_ = status;
        emit pointerStatus(status);
    }
    // An empty tip hides any tooltip still showing from the previous row.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, tip, viewport());
}

void CategoryTree::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    track(event->position().toPoint(), event->globalPosition().toPoint());
}

void CategoryTree::leaveEvent(QEvent* event)
{
    QTreeView::leaveEvent(event);
    // Forgetting the last status makes the next move back over the same row emit it again.
    lastStatus_.clear();
}

void CategoryTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    const int node = selectedNode();
    // Records are activated; categories toggle here instead, since double-click expansion is
    // turned off in the constructor and the toggle still passes through the lock check.
    if (node >= 0 && !catalogue_.isCategory(node))
        emit nodeActivated(node);
    else if (node >= 0)
        setExpanded(currentIndex(), !isExpanded(currentIndex()));
}
