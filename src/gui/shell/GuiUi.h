#pragma once

#include "SplashWindow.h"
#include "StatusPanel.h"
#include "core/Ui.h"
#include "gui/widgets/ProgressDialog.h"

#include "gui/widgets/PaintThrottle.h"
#include <QPointer>

#include <optional>

// The desktop program's Ui: numbered messages in the message box, texts in the status
// bar, the progress dialog (only while no splash window shows), the splash window, the
// window title and the busy cursor. Long operations keep the window painted through it.
class GuiUi : public Ui {
public:
    void setSplash(SplashWindow* splash) { splash_ = splash; }
    void attach(QWidget* mainWindow, StatusPanel* status, ProgressDialog* progress);

    Answer showMessage(Msg message) override;
    bool confirm(const QString& question) override;
    std::optional<PasswordFields> askPassword(const PasswordRequest& request) override;
    std::optional<ChosenCategory> chooseCategory(const std::vector<CategoryChoice>& choices) override;
    QString chooseFolder(const QString& start) override;
    QString chooseFile(const FileRequest& request) override;
    void reason(const QString& text) override;
    void status(const QString& text) override;
    void setProgress(int done, int total) override;
    void progress(const QString& text) override;
    void hideProgress() override;
    void title(const QString& text) override;
    void splashText(const QString& text) override;
    void splashCounter(int count) override;
    void counts(const QString& text) override;
    void busy(bool on) override;
    void allowCancel(bool on) override;
    bool cancelRequested() override;

private:
    bool splashShowing() const;
    // A message or question must never hide behind the splash window, which stays on top.
    void hideSplash();
    QWidget* dialogParent() const;
    // Lets the window paint now and then while work runs on this thread.
    void keepPainted();
    void showPendingStatus();

    QPointer<SplashWindow> splash_;
    QPointer<QWidget> main_;
    QPointer<StatusPanel> status_;
    QPointer<ProgressDialog> progress_;
    PaintThrottle throttle_;
    QString pendingTitle_;  // applied when the window is next painted
    PaintThrottle statusThrottle_;
    std::optional<QString> pendingStatus_;
    bool statusQueued_ = false;
};
