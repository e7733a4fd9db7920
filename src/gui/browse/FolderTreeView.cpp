/*
 * Sets up the folder tree view and turns its right clicks and double clicks into nodeActivated and
 * menuRequested signals, leaving the decision on what they do to the controller.
 */
#include "FolderTreeView.h"

#include "FolderTreeModel.h"
#include "gui/widgets/ListPalette.h"

#include <QHeaderView>
#include <QMouseEvent>

FolderTreeView::FolderTreeView(FolderTreeModel* model, QWidget* parent) : NodeTreeView(parent)
{
    setModel(model);
    setObjectName(QStringLiteral("TV_Folder"));
    header()->hide();
    setIndentation(19);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setToolTip(QStringLiteral("Right click to show the action menu"));
    ApplyListPalette(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = indexAt(at);
        // A right click first makes the clicked row current, so the controller's selectedNode
        // matches it; over empty space the signal still goes out, with an invalid index.
        if (index.isValid())
            setCurrentIndex(index);
        emit menuRequested(index, viewport()->mapToGlobal(at));
    });
}

void FolderTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // Expand on double click is turned off, so this toggles any node the model reports as having
    // children; only the others are activated.
    if (model()->hasChildren(index))
        setExpanded(index, !isExpanded(index));
    else
        emit nodeActivated(index);
}
