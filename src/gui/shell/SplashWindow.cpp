/*
 * Shows a fixed-size frameless start-up window, centred on the primary screen. paintEvent draws
 * the background, logo and texts. The two labels in the bottom row carry the changing loading text
 * and record count, with the count right-aligned.
 */
#include "SplashWindow.h"

#include "gui/widgets/Icons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      loading_(new QLabel(QStringLiteral("  Loading Data, Please Wait... "), this)), counter_(new QLabel(this))
{
    setFixedSize(398, 248);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(loading_, 1);
    row->addWidget(counter_);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {loading_, counter_}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
    }
    layout->addLayout(row);
    // primaryScreen can be null; the window then keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::setLoadingText(const QString& text)
{
    // repaint paints at once, so the text appears even while the caller keeps the event loop from
    // running.
    loading_->setText(text);
    loading_->repaint();
}

void SplashWindow::setCounter(int count)
{
    // Counts that arrive before the throttle is due are dropped, so the shown number can lag the
    // last one passed in.
    if (!throttle_.due())
        return;
    counter_->setText(QString::number(count));
    counter_->repaint();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs corner to corner across the fixed 398×248 size, and the texts below sit at
    // fixed coordinates within it.
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(0x1C, 0x3D, 0x6E));
    gradient.setColorAt(1, QColor(0x0B, 0x1E, 0x3A));
    painter.fillRect(rect(), gradient);
    painter.drawPixmap(28, 40, Icons::program().pixmap(96, 96));
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(140, 48, 250, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillery"));
    QFont line = font();
    line.setPointSize(10);
    painter.setFont(line);
    painter.setPen(QColor(0xC8, 0xD6, 0xEA));
    painter.drawText(QRect(142, 100, 250, 40), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Make PDF Management More Effective and Easier"));
    painter.drawText(QRect(142, 140, 250, 20), Qt::AlignLeft, QStringLiteral("Version 2.0"));
    painter.setPen(QColor(0x4A, 0x6A, 0x9A));
    // Shrinking by one pixel keeps the right and bottom border lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
