#pragma once

#include <QDialog>

class QFrame;
class QVBoxLayout;
class TitleBar;

// A dialog in the program's own frame: no system border, a title bar with a bold
// caption and a close image that closes the dialog as its Cancel button would.
class SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    explicit SkinnedDialog(const QString& caption, QWidget* parent = nullptr);

    TitleBar* titleBar() const { return titleBar_; }
    // Where the dialog puts its own widgets.
    QVBoxLayout* body() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A modal one is centred on the parent's window: without a frame, window managers may
    // not place it.
    void showEvent(QShowEvent* event) override;

private:
    TitleBar* titleBar_;
    QVBoxLayout* body_;
};
