#include "SkinnedDialog.h"

#include "TitleBar.h"

#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

SkinnedDialog::SkinnedDialog(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), titleBar_(new TitleBar(this, TitleBar::Close, this)),
      body_(new QVBoxLayout)
{
    titleBar_->setCaption(caption);
    connect(titleBar_, &TitleBar::closeClicked, this, &QDialog::reject);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(titleBar_);
    body_->setContentsMargins(10, 10, 10, 10);
    body_->setSpacing(8);  // a nested layout would take the frame's spacing of 0
    outer->addLayout(body_, 1);
}

void SkinnedDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && isModal() && parentWidget()) {
        // A window the window manager has only just taken in can report a frame narrower
        // than the window itself (its frame not measured yet): then the window is the
        // place to go by.
        const QWidget* parent = parentWidget()->window();
        QRect over = parent->frameGeometry();
        if (!over.contains(parent->geometry()))
            over = parent->geometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void SkinnedDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0x6F, 0x82, 0x9C));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
