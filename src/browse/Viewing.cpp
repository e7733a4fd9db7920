#include "Viewing.h"

#include "RecentFiles.h"
#include "core/Catalogue.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/SettingsAccess.h"
#include "pdf/PdfCollectors.h"

#include <QFileInfo>
#include <QProcess>

ViewTarget RecordToView(const Catalogue& catalogue, int node)
{
    if (!catalogue.isValidIndex(node))
        return {{}, Msg::ChooseRecordFirst};
    if (catalogue.isCategory(node))
        return {{}, Msg::CategorySelected};
    return {catalogue.row(node)[RecordColumn::FilePath], std::nullopt};
}

ViewTarget FolderNodeToView(const FolderTree& tree, const FolderTree::Node* node)
{
    if (!node)
        return {{}, Msg::ChooseRecordFirst};
    if (!FolderTree::isPdfName(node->text) || !node->children.empty())
        return {{}, Msg::NotAPdfSelected};
    return {tree.path(*node), std::nullopt};
}

ViewTarget ReferenceFileOf(const Catalogue& catalogue, int node)
{
    if (!catalogue.isValidIndex(node) || catalogue.isCategory(node))
        return {{}, Msg::FileNotValid};
    const QString reference = catalogue.row(node)[RecordColumn::RefFile];
    if (reference.trimmed().isEmpty() || !QFileInfo(reference).isFile())
        return {{}, Msg::FileNotValid};
    return {reference, std::nullopt};
}

ProgramCall ExternalViewerCall(const QString& viewerExe, const QString& viewerParam, const QString& path)
{
    return {viewerExe, QProcess::splitCommand(viewerParam) << path};
}

ViewPlan PlanView(const Options& options, const QString& path, const QString& shownInInnerViewer)
{
    // A name with surrounding blanks names the same file, as it does where names cannot
    // end in one; a file whose real name has them keeps them.
    const QString file = QFileInfo(path).isFile() ? path : path.trimmed();
    if (options.InnerViewer && !shownInInnerViewer.isEmpty() && shownInInnerViewer.trimmed() == path.trimmed())
        return {ViewPlan::AlreadyShown, file, {}};
    if (!IsValidPdf(file))
        return {ViewPlan::Invalid, file, {}};
    if (options.InnerViewer)
        return {ViewPlan::Inner, file, {}};
    return {ViewPlan::External, file, ExternalViewerCall(options.ViewerEXE, options.ViewerParam, file)};
}

void RememberViewedFile(Workspace& workspace, const QString& path)
{
    AccessSettings(workspace.ui, [&] { RememberRecentFile(workspace.options.His, path, workspace.settings); });
}

QString DefaultPdfToView(Workspace& workspace)
{
    const std::optional<QString> stored = AccessSettings(
        workspace.ui, [&] { return ReadOption(workspace.settings, workspace.paths, &Options::DefaultPdf); });
    if (!stored)
        return {};
    workspace.options.DefaultPdf = *stored;
    return *stored;
}

bool SetDefaultPdf(Workspace& workspace, const QString& path)
{
    if (!AccessSettings(workspace.ui, [&] { WriteOption(workspace.settings, &Options::DefaultPdf, path); }))
        return false;
    workspace.options.DefaultPdf = path;
    return true;
}
