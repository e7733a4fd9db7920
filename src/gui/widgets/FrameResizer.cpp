#include "FrameResizer.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// Turns a border of grip pixels along a widget's edges into resize handles for its top-level
// window. Mouse moves over the border set a matching resize cursor, and a left press there hands
// the resize to the window system. Mouse tracking is switched on so moves arrive without a button
// held.
FrameResizer::FrameResizer(QWidget* frame, int grip) : QObject(frame), frame_(frame), grip_(grip)
{
    frame_->setMouseTracking(true);
    frame_->installEventFilter(this);
}

Qt::Edges FrameResizer::edgesAt(const QPoint& position) const
{
    // Flags combine, so corner points yield two edges; a maximized window yields none, which turns
    // off both the cursor and the resize.
    Qt::Edges edges;
    if (frame_->window()->isMaximized())
        return edges;
    // With grip 4 and a 100-pixel-wide frame, x from 0 to 3 is the left edge and x from 96 to 99
    // the right.
    if (position.x() < grip_)
        edges |= Qt::LeftEdge;
    if (position.x() >= frame_->width() - grip_)
        edges |= Qt::RightEdge;
    if (position.y() < grip_)
        edges |= Qt::TopEdge;
    if (position.y() >= frame_->height() - grip_)
        edges |= Qt::BottomEdge;
    return edges;
}

bool FrameResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != frame_)
        return false;
    if (event->type() == QEvent::MouseMove) {
        const Qt::Edges edges = edgesAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const bool diagonal = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        const bool antiDiagonal = edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge);
        if (diagonal)
            frame_->setCursor(Qt::SizeFDiagCursor);
        else if (antiDiagonal)
            frame_->setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            frame_->setCursor(Qt::SizeHorCursor);
        else if (edges & (Qt::TopEdge | Qt::BottomEdge))
            frame_->setCursor(Qt::SizeVerCursor);
        else
            frame_->unsetCursor();
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const Qt::Edges edges = edgesAt(press->position().toPoint());
        // The filter returns startSystemResize's result, so the press is consumed only when the
        // window system took the resize; a window without a native handle is skipped.
        if (press->button() == Qt::LeftButton && edges && frame_->window()->windowHandle())
            return frame_->window()->windowHandle()->startSystemResize(edges);
    }
    return false;
}
