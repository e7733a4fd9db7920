#pragma once

#include "PaintThrottle.h"
#include "SkinnedDialog.h"

#include <QPointer>

class QLabel;

// "Data In Processing": shows what a long operation is doing, without blocking it. While
// it shows, the preview window steps aside and comes back afterwards.
class ProgressDialog : public SkinnedDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    void showText(const QString& text);
    QString text() const;
    void setPreviewWindow(QWidget* preview) { preview_ = preview; }
    // A Cancel button for operations that can stop; hidden otherwise.
    void setCancellable(bool cancellable);
    bool cancelRequested() const { return cancelRequested_; }

protected:
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

private:
    // The window in use before the dialog came up takes the keyboard again.
    void returnFocus();

    QLabel* text_;
    QWidget* cancel_;
    QWidget* preview_ = nullptr;
    QPointer<QWidget> over_;  // the window in use when the dialog came up
    bool previewWasVisible_ = false;
    bool cancelRequested_ = false;
    PaintThrottle throttle_;
};
