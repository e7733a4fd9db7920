#pragma once

#include <QObject>

class QAction;
class QWidget;
class SettingsDialog;
class Workspace;
struct SettingsForm;
struct WindowContext;

// "&Setting..." of the tools menu (Ctrl+F7) and of the tray menu, and the tool button:
// the settings dialog, made once and reloaded at each opening; afterwards the options
// are read again and the window repaints with them.
class SettingsController : public QObject {
    Q_OBJECT
public:
    explicit SettingsController(WindowContext& context);

    QAction* settings;      // the tools menu's
    QAction* traySettings;  // the tray menu's

    void openSettings();
    SettingsDialog* dialog() const { return dialog_; }

signals:
    // The options were read again after the dialog closed.
    void optionsRead();

private:
    bool save(const SettingsForm& form);

    WindowContext& context_;
    Workspace& workspace_;
    QWidget* window_;
    SettingsDialog* dialog_ = nullptr;
};
