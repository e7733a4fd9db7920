#pragma once

#include "gui/widgets/NodeTreeView.h"

class FolderTreeModel;

// The "By Folder" tree: hot tracking, right-click selection, drag of its nodes. It
// reports double clicks and right clicks; the controller decides what they do.
class FolderTreeView : public NodeTreeView {
    Q_OBJECT
public:
    explicit FolderTreeView(FolderTreeModel* model, QWidget* parent = nullptr);

signals:
    void nodeActivated(const QModelIndex& index);
    void menuRequested(const QModelIndex& index, const QPoint& globalPosition);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
