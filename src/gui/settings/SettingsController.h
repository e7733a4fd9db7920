#pragma once

#include <QObject>

#include <functional>

class CheckController;
class QAction;
class QWidget;
class SettingsDialog;
class Workspace;
struct SettingsForm;

// "&Setting..." of the tools menu (Ctrl+F7) and of the tray menu, and the tool button:
// the settings dialog, made once and reloaded at each opening; afterwards the options
// are read again and the window repaints with them.
class SettingsController : public QObject {
    Q_OBJECT
public:
    // `optionsRead` runs after the options were read again successfully.
    SettingsController(Workspace& workspace, CheckController& checks, std::function<void()> optionsRead,
                       QWidget* window);

    QAction* settings;      // the tools menu's
    QAction* traySettings;  // the tray menu's

    void openSettings();
    SettingsDialog* dialog() const { return dialog_; }

private:
    bool save(const SettingsForm& form);

    Workspace& workspace_;
    CheckController& checks_;
    std::function<void()> optionsRead_;
    QWidget* window_;
    SettingsDialog* dialog_ = nullptr;
};
