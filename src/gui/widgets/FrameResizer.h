#pragma once

#include <QObject>

class QWidget;

// Lets the edges of a frameless window resize it, through the window system: the
// window's frame widget keeps a border of `grip` pixels free of children, and a press
// there starts the system's own resize.
class FrameResizer : public QObject {
    Q_OBJECT
public:
    FrameResizer(QWidget* frame, int grip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Edges edgesAt(const QPoint& position) const;

    QWidget* frame_;
    int grip_;
};
