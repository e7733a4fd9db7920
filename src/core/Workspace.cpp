#include "Workspace.h"

Workspace::Workspace(const AppPaths& appPaths, Ui& appUi)
    : paths(appPaths), ui(appUi), settings(paths), periodicBackup([this] { store.backupTick(); }),
      store(catalogue, ui, paths, CatalogueBusy, periodicBackup)
{
}
