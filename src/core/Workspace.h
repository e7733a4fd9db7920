#pragma once

#include "AppPaths.h"
#include "Catalogue.h"
#include "db/CatalogueStore.h"
#include "settings/Options.h"
#include "settings/PeriodicBackup.h"
#include "settings/SettingsStore.h"

class Ui;

// What the program owns for its whole run, without any widget: the catalogue and its
// database, the settings and the periodic backup. The desktop program and the command
// line each build one.
class Workspace {
public:
    Workspace(const AppPaths& paths, Ui& ui);

    const AppPaths paths;
    Ui& ui;
    Catalogue catalogue;
    // While set, selection hand-offs and pointer tracking do nothing: a bulk operation
    // is rewriting the catalogue.
    bool CatalogueBusy = false;
    SettingsStore settings;
    Options options;
    PeriodicBackup periodicBackup;
    CatalogueStore store;
};
