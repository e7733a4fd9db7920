/*
 * Opens and closes the catalogue through one Workspace. OpenCatalogue reads the options, then
 * opens the store for writing, and stops at the first failure. CloseCatalogue pauses the periodic
 * backup, runs the exit save if it is enabled, and then removes the scratch folder and closes the
 * store.
 */
#include "CatalogueSession.h"

#include "RunScratch.h"
#include "Ui.h"
#include "Workspace.h"

#include <QDir>
#include <QFileInfo>

OpenOutcome OpenCatalogue(Workspace& workspace)
{
    OpenOutcome outcome = OpenOutcome::Loaded;
    if (!ReadOptions(workspace.settings, workspace.paths, workspace.options, workspace.periodicBackup, workspace.ui))
        outcome = OpenOutcome::SettingsFailed;
    else if (workspace.store.OpenForWriting() != StoreOutcome::Done)
        outcome = OpenOutcome::NotLoaded;
    // The Compress folder is created whatever the outcome, even after the settings read fails.
    QDir().mkpath(workspace.paths.compressDir());
    return outcome;
}

CloseOutcome CloseCatalogue(Workspace& workspace)
{
    Ui& ui = workspace.ui;
    // Paused first so that no periodic backup runs while the store is saved and closed; nothing in
    // this function resumes it.
    workspace.periodicBackup.pause();
    CloseOutcome outcome = CloseOutcome::SaveOff;
    if (workspace.options.BackupRecord) {
        const auto busy = workspace.CatalogueBusy.raise();
        // A store on a server has no local file to check. Both early returns skip the scratch
        // removal and closeForExit.
        if (!workspace.store.onServer() && !QFileInfo::exists(workspace.paths.databaseFile())) {
            ui.showMessage(Msg::DatabaseMissing);
            return CloseOutcome::DatabaseMissing;
        }
        const StoreOutcome saved = workspace.store.SaveAllRecords(true);
        if (saved == StoreOutcome::Failed) {
            ui.showMessage(Msg::DatabaseError);
            return CloseOutcome::SaveFailed;
        }
        // Any result other than Done or Failed becomes NotWhole, because the whole catalogue was
        // not written.
        outcome = saved == StoreOutcome::Done ? CloseOutcome::Saved : CloseOutcome::NotWhole;
    }
    RunScratch::remove(workspace.paths.scratchDir());
    ui.progress(QStringLiteral("\n\n       Reorganizing System Data, Please Wait..."));
    {
        BusyScope busy(ui);
        workspace.store.closeForExit();
    }
    ui.hideProgress();
    return outcome;
}
