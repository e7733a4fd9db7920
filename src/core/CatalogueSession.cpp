#include "CatalogueSession.h"

#include "Ui.h"
#include "Workspace.h"

#include <QDir>
#include <QFileInfo>

OpenOutcome OpenCatalogue(Workspace& workspace)
{
    OpenOutcome outcome = OpenOutcome::Loaded;
    if (!ReadOptions(workspace.settings, workspace.paths, workspace.options, workspace.periodicBackup, workspace.ui))
        outcome = OpenOutcome::SettingsFailed;
    else if (workspace.store.ConnectAndLoad() != StoreOutcome::Done)
        outcome = OpenOutcome::NotLoaded;
    QDir().mkpath(workspace.paths.compressDir());
    return outcome;
}

CloseOutcome CloseCatalogue(Workspace& workspace)
{
    Ui& ui = workspace.ui;
    workspace.periodicBackup.pause();
    CloseOutcome outcome = CloseOutcome::SaveOff;
    if (workspace.options.BackupRecord) {
        const auto busy = workspace.CatalogueBusy.raise();
        if (!QFileInfo::exists(workspace.paths.databaseFile())) {
            ui.showMessage(Msg::DatabaseMissing);
            return CloseOutcome::DatabaseMissing;
        }
        if (workspace.store.SaveAllRecords(true) != StoreOutcome::Done) {
            ui.showMessage(Msg::DatabaseError);
            return CloseOutcome::SaveFailed;
        }
        outcome = CloseOutcome::Saved;
    }
    QDir(workspace.paths.scratchDir()).removeRecursively();
    ui.progress(QStringLiteral("\n\n       Reorganizing System Data, Please Wait..."));
    {
        BusyScope busy(ui);
        workspace.store.closeForExit();
    }
    ui.hideProgress();
    return outcome;
}
