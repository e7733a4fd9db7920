/*
 * Provides the two "&Setting..." actions and opens the settings dialog for both. The dialog is
 * made on first use, filled from the stored settings each time it opens, and run modally while
 * periodic backup is paused. Afterwards the options are read again and optionsRead is emitted.
 * Saving goes through save, which writes the form and then passes the duplicate-check values to
 * the check controller.
 */
#include "SettingsController.h"

#include "SettingsDialog.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/SettingsAccess.h"
#include "gui/WindowContext.h"
#include "gui/maintenance/CheckController.h"
#include "gui/shell/Command.h"

#include <QAction>

SettingsController::SettingsController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), window_(context.window)
{
    Ui& ui = workspace_.ui;
    settings = NewCommand(this, QStringLiteral("&Setting..."), ui, [this] { openSettings(); });
    settings->setShortcut(QKeySequence(QStringLiteral("Ctrl+F7")));
    // The action is added to the main window so Ctrl+F7 works from anywhere in that window.
    context.window->addAction(settings);
    // A separate action with no shortcut, for the tray menu; it opens the same dialog.
    traySettings = NewCommand(this, QStringLiteral("&Setting..."), ui, [this] { openSettings(); });
}

void SettingsController::openSettings()
{
    {
        // This scoped object lives only for the inner block, so it is released before the options
        // are read again below.
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        if (!dialog_)
            dialog_ = new SettingsDialog(
                workspace_.ui, [this](const SettingsForm& form) { return save(form); }, window_);
        // When the dialog is already showing, it is neither reloaded nor run again, but the call
        // still goes on to read the options again.
        if (!dialog_->isVisible()) {
            const std::optional<SettingsForm> form = AccessSettings(
                workspace_.ui, [this] { return LoadSettingsForm(workspace_.settings, workspace_.paths); });
            // If loading fails, the dialog is not shown, and the options are not read again.
            if (!form)
                return;
            dialog_->load(*form);
            dialog_->exec();
        }
    }
    if (ReadOptions(workspace_.settings, workspace_.paths, workspace_.options, workspace_.periodicBackup,
                    workspace_.ui))
        emit optionsRead();
}

bool SettingsController::save(const SettingsForm& form)
{
    if (!AccessSettings(workspace_.ui, [&] { SaveSettingsForm(workspace_.settings, workspace_.paths, form); }))
        return false;
    // The check controller hears of the new duplicate settings only after the write has succeeded.
    context_.checks->enableDuplicates(form.values);
    return true;
}
