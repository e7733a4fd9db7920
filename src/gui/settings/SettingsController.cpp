#include "SettingsController.h"

#include "SettingsDialog.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/SettingsStore.h"
#include "gui/maintenance/CheckController.h"
#include "gui/shell/Command.h"

#include <QAction>

SettingsController::SettingsController(Workspace& workspace, CheckController& checks, std::function<void()> optionsRead,
                                       QWidget* window)
    : QObject(window), workspace_(workspace), checks_(checks), optionsRead_(std::move(optionsRead)), window_(window)
{
    Ui& ui = workspace_.ui;
    settings = NewCommand(this, QStringLiteral("&Setting..."), ui, [this] { openSettings(); });
    settings->setShortcut(QKeySequence(QStringLiteral("Ctrl+F7")));
    window->addAction(settings);
    traySettings = NewCommand(this, QStringLiteral("&Setting..."), ui, [this] { openSettings(); });
}

void SettingsController::openSettings()
{
    {
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        if (!dialog_)
            dialog_ = new SettingsDialog(
                workspace_.ui, [this](const SettingsForm& form) { return save(form); }, window_);
        if (!dialog_->isVisible()) {
            try {
                dialog_->load(LoadSettingsForm(workspace_.settings, workspace_.paths));
            } catch (const SettingsError&) {
                workspace_.ui.showMessage(Msg::RegistryError);
                return;
            }
            dialog_->exec();
        }
    }
    if (ReadOptions(workspace_.settings, workspace_.paths, workspace_.options, workspace_.periodicBackup,
                    workspace_.ui))
        optionsRead_();
}

bool SettingsController::save(const SettingsForm& form)
{
    try {
        SaveSettingsForm(workspace_.settings, workspace_.paths, form);
    } catch (const SettingsError&) {
        workspace_.ui.showMessage(Msg::RegistryError);
        return false;
    }
    checks_.enableDuplicates(form.values);
    return true;
}
