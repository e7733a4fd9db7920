/*
 * Builds the bar as one row: the icon, hidden until setIcon supplies one; the caption, taking the
 * spare width; any extra image buttons; then the minimize, maximize and close buttons asked for.
 * It filters the events of the window it serves, updating caption colour, icon and maximize image
 * on activation and state changes. It also turns icon clicks into signals. Left-button press, move
 * and release together drag the window, through the window system where it can and by hand
 * otherwise.
 */
#include "TitleBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

TitleBar::TitleBar(QWidget* window, int buttons, QWidget* parent)
    : QWidget(parent), window_(window), layout_(new QHBoxLayout(this)), icon_(new QLabel(this)),
      caption_(new QLabel(this))
{
    setObjectName(QStringLiteral("TitleBar"));
    setFixedHeight(31);
    layout_->setContentsMargins(8, 2, 6, 2);
    layout_->setSpacing(4);
    icon_->setFixedSize(20, 20);
    icon_->setVisible(false);
    icon_->installEventFilter(this);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->setObjectName(QStringLiteral("Lbl_Caption"));
    layout_->addWidget(icon_);
    layout_->addWidget(caption_, 1);
    if (buttons & Minimize) {
        minimize_ = makeButton(style()->standardIcon(QStyle::SP_TitleBarMinButton), tr("Minimize"));
        connect(minimize_, &QToolButton::clicked, window_, &QWidget::showMinimized);
    }
    if (buttons & Maximize) {
        maximize_ = makeButton(style()->standardIcon(QStyle::SP_TitleBarMaxButton), tr("Maximize"));
        connect(maximize_, &QToolButton::clicked, this,
                [this] { window_->isMaximized() ? window_->showNormal() : window_->showMaximized(); });
    }
    close_ = makeButton(style()->standardIcon(QStyle::SP_TitleBarCloseButton), tr("Close"));
    connect(close_, &QToolButton::clicked, this, &TitleBar::closeClicked);
    // This counts the window buttons that follow the icon and caption; addImageButton inserts in
    // front of them.
    fixedButtons_ = layout_->count() - 2;
    window_->installEventFilter(this);
    updateState();
}

QToolButton* TitleBar::makeButton(const QIcon& icon, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setIcon(icon);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setFixedSize(24, 22);
    button->setFocusPolicy(Qt::NoFocus);
    layout_->addWidget(button);
    return button;
}

QToolButton* TitleBar::addImageButton(const QIcon& icon, const QString& toolTip)
{
    QToolButton* button = makeButton(icon, toolTip);
    layout_->removeWidget(button);
    // makeButton appended the button at the end, so it is moved to just before the window buttons.
    // With Minimize, Maximize and Close, the count is 5 and fixedButtons_ is 3, so it goes to
    // index 2, right after the caption. A second extra lands at index 3, after the first.
    layout_->insertWidget(layout_->count() - fixedButtons_, button);
    return button;
}

void TitleBar::setCaption(const QString& caption)
{
    caption_->setText(caption);
}

QString TitleBar::caption() const
{
    return caption_->text();
}

void TitleBar::setIcon(const QPixmap& active, const QPixmap& inactive)
{
    activeIcon_ = active;
    inactiveIcon_ = inactive;
    // A null active pixmap hides the icon, and updateState then leaves the label's last pixmap
    // untouched.
    icon_->setVisible(!active.isNull());
    updateState();
}

void TitleBar::updateState()
{
    const bool active = window_->isActiveWindow();
    QPalette p = caption_->palette();
    p.setColor(QPalette::WindowText, active ? Qt::black : QColor(128, 128, 128));
    caption_->setPalette(p);
    if (!activeIcon_.isNull())
        icon_->setPixmap(active ? activeIcon_ : inactiveIcon_);
    if (maximize_)
        maximize_->setIcon(style()->standardIcon(window_->isMaximized() ? QStyle::SP_TitleBarNormalButton
                                                                        : QStyle::SP_TitleBarMaxButton));
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange))
        updateState();
    if (watched == icon_ && event->type() == QEvent::MouseButtonPress)
        emit iconClicked();
    if (watched == icon_ && event->type() == QEvent::MouseButtonDblClick) {
        emit iconDoubleClicked();
        // Consuming the double-click keeps it from also reaching the bar as doubleClicked. A
        // single press is passed on.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    pressedAt_ = event->globalPosition().toPoint();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        // A move without the left button means the release was missed, so both flags reset and no
        // drag continues.
        pressed_ = dragging_ = false;
        return;
    }
    // The move starts once the mouse moves with the button held: a window system asked
    // to move a window after a quick click has already seen the button go up, and the
    // window would then follow the mouse until the next click.
    if (pressed_
        && (event->globalPosition().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        // Let the window system move the window where it can; drag by hand elsewhere.
        if (window_->windowHandle() && window_->windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        // This is the offset from the frame's corner to the press point. A press at (500,300) on a
        // frame at (400,280) gives (100,20); the mouse at (520,310) then moves the window to
        // (420,290).
        dragOffset_ = pressedAt_ - window_->frameGeometry().topLeft();
    }
    if (dragging_ && !window_->isMaximized())
        window_->move(event->globalPosition().toPoint() - dragOffset_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent*)
{
    pressed_ = dragging_ = false;
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    const bool active = window_->isActiveWindow();
    // The bar is a vertical gradient, blue while the window is active and grey otherwise, with a
    // line along its bottom row.
    gradient.setColorAt(0, active ? QColor(0xE9, 0xF0, 0xF8) : QColor(0xF0, 0xF0, 0xF0));
    gradient.setColorAt(1, active ? QColor(0xB8, 0xCB, 0xE2) : QColor(0xD6, 0xD6, 0xD6));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(0x8A, 0x9B, 0xB3));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
