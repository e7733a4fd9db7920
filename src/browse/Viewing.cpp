#include "Viewing.h"

#include "core/Catalogue.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/RecentFiles.h"

ViewTarget RecordToView(const Catalogue& catalogue, int node)
{
    if (!catalogue.isValidIndex(node))
        return {{}, Msg::ChooseRecordFirst};
    if (catalogue.isCategory(node))
        return {{}, Msg::CategorySelected};
    return {catalogue.row(node)[RecordColumn::FilePath], std::nullopt};
}

void RememberViewedFile(Workspace& workspace, const QString& path)
{
    try {
        RememberRecentFile(workspace.options.His, path, workspace.settings);
    } catch (const SettingsError&) {
        workspace.ui.showMessage(Msg::RegistryError);
    }
}

QString DefaultPdfToView(Workspace& workspace)
{
    try {
        workspace.options.DefaultPdf = ReadOption(workspace.settings, workspace.paths, &Options::DefaultPdf);
        return workspace.options.DefaultPdf;
    } catch (const SettingsError&) {
        workspace.ui.showMessage(Msg::RegistryError);
        return {};
    }
}

bool SetDefaultPdf(Workspace& workspace, const QString& path)
{
    try {
        WriteOption(workspace.settings, &Options::DefaultPdf, path);
    } catch (const SettingsError&) {
        workspace.ui.showMessage(Msg::RegistryError);
        return false;
    }
    workspace.options.DefaultPdf = path;
    return true;
}
