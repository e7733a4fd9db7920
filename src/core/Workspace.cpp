/*
 * Builds the members in their declared order, so the store gets an already built catalogue and
 * backup; the settings then choose its server.
 */
#include "Workspace.h"

Workspace::Workspace(const AppPaths& appPaths, Ui& appUi, PdfInfoRefresher refreshPdfInfo)
    : paths(appPaths), ui(appUi), infoCache(paths.infoCacheFile()), infoCacheInUse(infoCache), settings(paths),
      periodicBackup([this] { store.backupTick(); }),
      store(catalogue, ui, paths, CatalogueBusy, periodicBackup, std::move(refreshPdfInfo))
{
    store.useServer(ReadSharedCatalogue(settings));
}
