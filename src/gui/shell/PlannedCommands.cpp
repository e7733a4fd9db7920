#include "PlannedCommands.h"

#include "core/settings/Options.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

PlannedCommands::PlannedCommands(QWidget* window) : QObject(window)
{
    backupTo = planned(QStringLiteral("&Backup to..."));
    convert = planned(QStringLiteral("Co&nvert..."));

    folderEncrypt = planned(QStringLiteral("E&ncrypt PDF File..."));
    folderExtract = planned(QStringLiteral("&Extract Archive File to..."));

    backupAll = planned(QStringLiteral("Backup &All"));
    backupSelected = planned(QStringLiteral("&Backup Selected Node"));
    duplicateCheck = planned(QStringLiteral("Record &Duplication Check"));
    validationCheck = planned(QStringLiteral("PDF &Validation Check"));
    indexManager = planned(QStringLiteral("F&ull Text Index Manager"));
    indexOptimization = planned(QStringLiteral("Full Text Index &Optimization"));
    fullTextSearch = planned(QStringLiteral("Full &Text Search\tCtrl+F7"));
    searchWizard = planned(QStringLiteral("&PDF Search Wizard"));
    convertTools = planned(QStringLiteral("C&onvert To Text/Image..."));
    merge = planned(QStringLiteral("&Merge PDF File"));
    compress = planned(QStringLiteral("&Compress PDF File"));
    favourites = planned(QStringLiteral("&Favorite PDF List..."));
    settings = planned(QStringLiteral("&Setting..."));

    trayFavourites = new QMenu(QStringLiteral("&Favorite PDF(s) List"), window);
    trayFavourites->setEnabled(false);
    traySettings = planned(QStringLiteral("&Setting..."));
}

QAction* PlannedCommands::planned(const QString& caption)
{
    auto* action = new QAction(caption, this);
    action->setEnabled(false);
    return action;
}

void PlannedCommands::applyOptions(const Options& options)
{
    const bool duplicates = options.DuplicateMode == 1 || options.DuplicateMode == 2;
    duplicateCheck->setStatusTip(duplicates ? QStringLiteral("Start checking duplicated links...")
                                            : QStringLiteral("Activate this item by [Tools]->[Settings]."));
    duplicateCheck->setToolTip(duplicateCheck->statusTip());
}
