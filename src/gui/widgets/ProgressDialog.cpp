/*
 * Shows a bold blue line of status text for work that runs while the dialog is up, with an
 * optional Cancel that the work polls through cancelRequested. The first showText opens the
 * dialog, moves the preview window aside and remembers the window in use; later calls repaint at
 * most every 50 ms. Hiding brings the preview back and, one turn of the event loop later, returns
 * the keyboard to the remembered window.
 */
#include "ProgressDialog.h"

#include "TitleBar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ProgressDialog::ProgressDialog(QWidget* parent)
    : SkinnedDialog(tr("Data In Processing"), parent), text_(new QLabel(this)),
      cancel_(new QPushButton(tr("&Cancel"), this))
{
    // With the close image hidden, the dialog ends only when the work hides it.
    titleBar()->closeButton()->hide();
    setCursor(Qt::BusyCursor);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(420, 150);
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    QPalette blue = text_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    text_->setPalette(blue);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    body()->addWidget(text_, 1);
    body()->addWidget(cancel_, 0, Qt::AlignRight);
    cancel_->hide();
    // The cast selects QPushButton's clicked signal, because cancel_ is held as a plain QWidget.
    connect(static_cast<QPushButton*>(cancel_), &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
}

void ProgressDialog::showText(const QString& text)
{
    text_->setText(text);
    if (!isVisible()) {
        previewWasVisible_ = preview_ && preview_->isVisible();
        if (previewWasVisible_)
            preview_->hide();
        // Each new showing starts without a stop request left over from the previous operation.
        cancelRequested_ = false;
        QWidget* active = QApplication::activeWindow();
        over_ = active && active != this ? active : nullptr;
        show();
        raise();
        // repaint paints at once instead of waiting for the event loop, which the running work may
        // not return to soon.
        repaint();
    } else if (throttle_.due()) {
        repaint();
    }
}

QString ProgressDialog::text() const
{
    return text_->text();
}

void ProgressDialog::setCancellable(bool cancellable)
{
    cancel_->setVisible(cancellable);
    cancelRequested_ = false;
}

void ProgressDialog::hideEvent(QHideEvent* event)
{
    SkinnedDialog::hideEvent(event);
    if (previewWasVisible_ && preview_) {
        preview_->show();
        preview_->raise();
    }
    previewWasVisible_ = false;
    // This is deferred so that focus moves only after the hide has been fully handled.
    QTimer::singleShot(0, this, &ProgressDialog::returnFocus);
}

bool ProgressDialog::event(QEvent* event)
{
    // The window system's focus can arrive after the dialog is gone, and Qt would keep
    // the hidden dialog active: the keyboard goes back where it belongs.
    if (event->type() == QEvent::WindowActivate && !isVisible())
        QTimer::singleShot(0, this, &ProgressDialog::returnFocus);
    return SkinnedDialog::event(event);
}

void ProgressDialog::returnFocus()
{
    QWidget* window = over_ && over_->isVisible() ? over_.data() : parentWidget() ? parentWidget()->window() : nullptr;
    // Nothing happens while the dialog is up again or another modal window is open.
    if (!window || !window->isVisible() || isVisible() || QApplication::activeModalWidget())
        return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

void ProgressDialog::reject()
{
    // Escape asks to stop, where stopping is offered; the work hides the dialog itself.
    if (cancel_->isVisible())
        cancelRequested_ = true;
}
