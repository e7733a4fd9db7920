#pragma once

#include "editing/DropRules.h"

#include <QTreeView>

// A tree of the program's two (catalogue and folders) that drags its nodes to the other
// or within itself. A drag carries no data of its own: the dragged node is the source
// tree's selected node. Drops are taken only from the program's trees; the view scrolls
// when the pointer comes within a font height of its top or bottom.
class NodeTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit NodeTreeView(QWidget* parent = nullptr);

    // Where a viewport point lies on the rows.
    HitArea hitAreaAt(const QPoint& point) const;

signals:
    // A drag from `source` (one of the trees) ended over `index` (invalid below the rows).
    void dropped(QObject* source, const QModelIndex& index, HitArea hit);

protected:
    void startDrag(Qt::DropActions supported) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
