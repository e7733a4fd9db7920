/*
 * Turns a selected catalogue or folder node into a file to view, decides how that file is shown,
 * and reads and writes the recent list and the default PDF. Refusals show their message on the Ui
 * and return nullopt, so callers only check the optional. Settings access goes through
 * AccessSettings, and the in-memory options change only when that access succeeds.
 */
#include "Viewing.h"

#include "RecentFiles.h"
#include "core/Catalogue.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/SettingsAccess.h"
#include "pdf/PdfCollectors.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Shows the message and yields an empty result in one step, so each refusal is a single return.
std::optional<QString> refused(Msg message, Ui& ui)
{
    ui.showMessage(message);
    return std::nullopt;
}

}  // namespace

std::optional<QString> RecordToView(const Catalogue& catalogue, int node, Ui& ui)
{
    if (!catalogue.isValidIndex(node))
        return refused(Msg::ChooseRecordFirst, ui);
    if (catalogue.isCategory(node))
        return refused(Msg::CategorySelected, ui);
    return catalogue.row(node)[RecordColumn::FilePath];
}

std::optional<QString> FolderNodeToView(const FolderTree& tree, const FolderTree::Node* node, Ui& ui)
{
    if (!node)
        return refused(Msg::ChooseRecordFirst, ui);
    // A node with children counts as a folder even when its name looks like a PDF.
    if (!FolderTree::isPdfName(node->text) || !node->children.empty())
        return refused(Msg::NotAPdfSelected, ui);
    return tree.path(*node);
}

std::optional<QString> ReferenceFileOf(const Catalogue& catalogue, int node, Ui& ui)
{
    if (!catalogue.isValidIndex(node) || catalogue.isCategory(node))
        return refused(Msg::FileNotValid, ui);
    const QString reference = catalogue.row(node)[RecordColumn::RefFile];
    // Trimming first makes a reference of only blanks count as none, and isFile also rejects
    // folders.
    if (reference.trimmed().isEmpty() || !QFileInfo(reference).isFile())
        return refused(Msg::FileNotValid, ui);
    return reference;
}

ProgramCall ExternalViewerCall(const QString& viewerExe, const QString& viewerParam, const QString& path)
{
    // The path is appended after the split, so blanks or quotes in it never break it into several
    // arguments.
    return {viewerExe, QProcess::splitCommand(viewerParam) << path};
}

ViewPlan PlanView(const Options& options, const QString& path, const QString& shownInInnerViewer)
{
    // A name with surrounding blanks names the same file, as it does where names cannot
    // end in one; a file whose real name has them keeps them.
    const QString file = QFileInfo(path).isFile() ? path : path.trimmed();
    // This comes before validation, so a file already shown is not checked again. Names are
    // compared trimmed, so " a.pdf" matches "a.pdf".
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
    // The option in memory is updated only after a successful read.
    workspace.options.DefaultPdf = *stored;
    return *stored;
}

bool SetDefaultPdf(Workspace& workspace, const QString& path)
{
    if (!AccessSettings(workspace.ui, [&] { WriteOption(workspace.settings, &Options::DefaultPdf, path); }))
        return false;
    // Memory changes only after the write succeeds, so it never holds a default the settings lack.
    workspace.options.DefaultPdf = path;
    return true;
}
