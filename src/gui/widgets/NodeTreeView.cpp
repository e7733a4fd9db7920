/*
 * Tree view whose drags carry only an empty marker format, so a receiver must read the dragged
 * node from the source view. Drag enter, move and drop all pass through fromPeer, which accepts
 * only events from a NodeTreeView that carry that marker. A drop is reported by signal, with the
 * row under the pointer and the part of the row that was hit.
 */
#include "NodeTreeView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QStyle>

namespace {

const QString kMimeType = QStringLiteral("application/x-quillery-node");

bool fromPeer(QDropEvent* event)
{
    if (qobject_cast<NodeTreeView*>(event->source()) && event->mimeData()->hasFormat(kMimeType)) {
        event->acceptProposedAction();
        return true;
    }
    event->ignore();
    return false;
}

}  // namespace

NodeTreeView::NodeTreeView(QWidget* parent) : QTreeView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(DragDrop);
    setDropIndicatorShown(false);
    setAutoScroll(true);
    setAutoScrollMargin(fontMetrics().height());
}

HitArea NodeTreeView::hitAreaAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return HitArea::BelowRows;
    const QRect item = visualRect(index);  // starts after the indentation
    // Left of the label, the indentation column just before it counts as the expand button, but
    // only for rows with children; anything further left is plain indentation.
    if (point.x() < item.left())
        return model()->hasChildren(index) && point.x() >= item.left() - indentation() ? HitArea::Button
                                                                                       : HitArea::Indent;
    const int icon = iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The label's right end is estimated from the icon width, four focus margins and the text
    // width: icon 16, margin 3 and text 50 starting at x 40 give 40 + 16 + 12 + 50 = 118.
    const int labelRight =
        item.left() + icon + 4 * margin + fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString());
    return point.x() <= labelRight ? HitArea::Label : HitArea::RightOfLabel;
}

void NodeTreeView::startDrag(Qt::DropActions)
{
    if (!currentIndex().isValid())
        return;
    auto* drag = new QDrag(this);
    auto* marker = new QMimeData;
    marker->setData(kMimeType, {});
    drag->setMimeData(marker);
    drag->setPixmap(currentIndex().data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void NodeTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    fromPeer(event);
}

void NodeTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // The base handler runs first for its auto-scroll, and fromPeer then overrides its accept or
    // ignore.
    QTreeView::dragMoveEvent(event);  // scrolls near the edges
    fromPeer(event);
}

void NodeTreeView::dropEvent(QDropEvent* event)
{
    if (!fromPeer(event))
        return;
    const QPoint at = event->position().toPoint();
    emit dropped(event->source(), indexAt(at), hitAreaAt(at));
}
