#include "ProgressDialog.h"

#include "TitleBar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ProgressDialog::ProgressDialog(QWidget* parent)
    : SkinnedDialog(tr("Data In Processing"), parent), text_(new QLabel(this)),
      cancel_(new QPushButton(tr("&Cancel"), this))
{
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
    connect(static_cast<QPushButton*>(cancel_), &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
}

void ProgressDialog::showText(const QString& text)
{
    text_->setText(text);
    if (!isVisible()) {
        previewWasVisible_ = preview_ && preview_->isVisible();
        if (previewWasVisible_)
            preview_->hide();
        cancelRequested_ = false;
        show();
        raise();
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
    // The window it stood over takes the keyboard again.
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr; window && window->isVisible())
        window->activateWindow();
}

void ProgressDialog::reject()
{
    // Escape asks to stop, where stopping is offered; the work hides the dialog itself.
    if (cancel_->isVisible())
        cancelRequested_ = true;
}
