#pragma once

#include "gui/widgets/NodeTreeView.h"

#include <functional>

class BusyFlag;
class CatalogueTreeModel;
class Catalogue;

// The "By Category" tree: a view of the catalogue. It reports selection changes, the
// record under the pointer, double-clicks and right-clicks; the window decides what they
// do. Locked categories refuse to open.
class CategoryTree : public NodeTreeView {
    Q_OBJECT
public:
    CategoryTree(Catalogue& catalogue, CatalogueTreeModel* model, QWidget* parent = nullptr);

    int selectedNode() const;
    // Selects a node, opening its ancestors; a locked one that stays shut is selected
    // in its place.
    void selectNode(int node);
    void expandAllNodes();
    void collapseAllNodes();
    void collapseSubtree(int node);
    // Opens a node one level (a locked one asks for its password).
    void expandNode(int node);
    // Opens every ancestor of a node so that it shows.
    void revealNode(int node);
    // Asked when a locked category is to expand: true once it is unlocked.
    void setUnlockHandler(std::function<bool(int node)> handler) { unlock_ = std::move(handler); }
    // While raised (the start-up restores the last selection), a locked category refuses
    // to expand without asking.
    void setExpansionGuard(bool raised) { guard_ = raised; }
    // While set, selection changes and pointer moves report nothing.
    void setBusyFlag(const BusyFlag* busy) { busy_ = busy; }

signals:
    void nodeSelected(int node);
    // The status text for the pointer: the record's path, or "Ready" over empty space.
    void pointerStatus(const QString& text);
    void nodeActivated(int node);
    void menuRequested(const QPoint& globalPosition);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool busy() const;
    void track(const QPoint& position, const QPoint& global);
    void setSubtreeExpanded(const QModelIndex& index, bool expanded);

    Catalogue& catalogue_;
    CatalogueTreeModel* model_;
    const BusyFlag* busy_ = nullptr;
    QString lastStatus_;
    std::function<bool(int)> unlock_;
    bool guard_ = false;
};
