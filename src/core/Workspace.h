#pragma once

#include "AppPaths.h"
#include "BusyFlag.h"
#include "Catalogue.h"
#include "db/CatalogueStore.h"
#include "db/InfoCache.h"
#include "settings/Options.h"
#include "settings/PeriodicBackup.h"
#include "settings/SettingsStore.h"

class Ui;

// What the program owns for its whole run, without any widget: the catalogue and its
// database, the settings and the periodic backup. The desktop program and the command
// line each compose one, giving it the reader of PDF information that follows a load.
class Workspace {
public:
    Workspace(const AppPaths& paths, Ui& ui, PdfInfoRefresher refreshPdfInfo = {});

    const AppPaths paths;
    Ui& ui;
    // What was read from PDF files, kept for the next reads in this run and the next.
    InfoCache infoCache;
    InfoCache::Installed infoCacheInUse;
    Catalogue catalogue;
    BusyFlag CatalogueBusy;
    SettingsStore settings;
    Options options;
    PeriodicBackup periodicBackup;
    CatalogueStore store;
};
