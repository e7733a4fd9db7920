/*
 * Creates the File and node-menu viewing commands and links folder and tree activation to viewing.
 * Every path that shows a file ends in viewFile, which asks PlanView to classify the file as
 * invalid, already shown, for the inner viewer, or for an external program, and acts on that. A
 * file refused for its password goes through openWithPassword's asking loop. viewAndRemember
 * records each successful view, and rebuildRecentFiles turns the recorded list in the options back
 * into menu commands.
 */
#include "ViewingController.h"

#include "DetailsController.h"
#include "FolderController.h"
#include "browse/Viewing.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "gui/WindowContext.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/editing/EditController.h"
#include "gui/shell/Command.h"
#include "gui/shell/TreeArea.h"
#include "gui/widgets/PdfViewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QProcess>
#include <QShortcut>
#include <QUrl>

// context.details and context.folders are dereferenced here, so both must exist before this
// controller is built.
ViewingController::ViewingController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), details_(*context.details),
      folders_(*context.folders), tree_(context.categoryTree), treeArea_(context.treeArea)
{
    Ui& ui = workspace_.ui;
    // askForPdf returns an empty string when the dialog is cancelled, and nothing is viewed then.
    open = NewCommand(this, QStringLiteral("&Open...\tCtrl+O"), ui, [this] {
        const QString file = askForPdf();
        if (!file.isEmpty())
            viewAndRemember(file);
    });
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    openAdd = NewCommand(this, QStringLiteral("Open && &Add To Records...\tCtrl+R"), ui, [this] {
        const QString file = askForPdf();
        // Only a valid PDF goes on to be added, through the record dialog.
        if (!file.isEmpty() && viewFile(file)) {
            // Switches to the category page and remembers the file before the record dialog opens
            // for it.
            treeArea_->setCurrentIndex(TreeArea::ByCategory);
            RememberViewedFile(workspace_, file);
            context_.editing->addFile(file, -1);
        }
    });
    openAdd->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    // The actions are added to the window so that Ctrl+O and Ctrl+R work without their menu being
    // open.
    context.window->addActions({open, openAdd});
    recentFiles = new QMenu(QStringLiteral("&Recently Files..."), context.window);
    // Both commands run viewSelectedNode, which decides by the page shown.
    viewPdf = NewCommand(this, QStringLiteral("&View PDF File"), ui, [this] { viewSelectedNode(); });
    folderViewPdf = NewCommand(this, QStringLiteral("&View PDF File"), ui, [this] { viewSelectedNode(); });
    viewRefDefault = NewCommand(this, QStringLiteral("With &Default Program"), ui, [this] { openReference(false); });
    viewRefProgram =
        NewCommand(this, QStringLiteral("With &Specified Program..."), ui, [this] { openReference(true); });
    setDefaultPdf = NewCommand(this, QStringLiteral("&Set Current PDF As Default"), ui, [this] {
        // Only a document that is actually loaded in the details viewer becomes the default.
        if (details_.viewer()->hasDocument())
            SetDefaultPdf(workspace_, details_.viewer()->src());
    });
    viewDefaultPdf = NewCommand(this, QStringLiteral("&View Default PDF File"), ui, [this] {
        const QString file = DefaultPdfToView(workspace_);
        // A default path that is blank or only whitespace is ignored.
        if (!file.trimmed().isEmpty())
            viewAndRemember(file);
    });
    help = NewCommand(this, QStringLiteral("Quillery &Help (F1)"), ui,
                      [this] { viewAndRemember(workspace_.paths.tutorialPdf()); });
    // F1 is a window-wide shortcut that triggers the help action, so both reach the same code.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), context.window);
    connect(f1, &QShortcut::activated, help, &QAction::trigger);

    connect(&folders_, &FolderController::fileActivated, this,
            [this](const QString& path) { RunCommand(workspace_.ui, [this, path] { viewAndRemember(path); }); });
    connect(tree_, &CategoryTree::nodeActivated, this, [this](int node) {
        RunCommand(workspace_.ui, [this, node] {
            // Only a node that yields a file is viewed.
            if (const std::optional<QString> file = RecordToView(workspace_.catalogue, node, workspace_.ui))
                viewAndRemember(*file);
        });
    });
}

QString ViewingController::askForPdf() const
{
    return workspace_.ui.chooseFile({QStringLiteral("Open PDF File"), QStringLiteral("PDF File (*.PDF)|*.PDF"),
                                     QStringLiteral("PDF"), QString(), false});
}

bool ViewingController::viewFile(const QString& path)
{
    Ui& ui = workspace_.ui;
    // The current source is passed only while the viewer is shown, so a file left in a hidden
    // viewer is not treated as already shown.
    const ViewPlan plan =
        PlanView(workspace_.options, path, details_.viewerShown() ? details_.viewer()->src() : QString());
    switch (plan.kind) {
    case ViewPlan::Invalid: ui.showMessage(Msg::CannotOpenFile); return false;
    case ViewPlan::AlreadyShown: return true;
    case ViewPlan::Inner: {
        BusyScope busy(ui);
        // The viewer is made visible before loading, and its earlier visibility is kept so a
        // cancelled password prompt can restore it.
        const bool viewerWasShown = details_.viewerShown();
        details_.setViewerShown(true);
        if (details_.viewer()->setSrc(plan.path))
            return true;
        // passwordRefused separates a locked file from any other load failure. Other failures
        // leave the viewer shown and show ViewerFailed.
        if (details_.viewer()->passwordRefused()) {
            if (openWithPassword(plan.path))
                return true;
            details_.setViewerShown(viewerWasShown);  // cancelled: the view stays as it was
            return false;
        }
        ui.showMessage(Msg::ViewerFailed);
        return false;
    }
    case ViewPlan::External:
        // A program that fails to start is only reported on the status line. The view still counts
        // as done, so viewAndRemember records the file.
        if (!QProcess::startDetached(plan.call.program, plan.call.arguments))
            ui.status(QStringLiteral("The viewer program %1 could not be started.").arg(plan.call.program));
        return true;
    }
    return false;
}

bool ViewingController::openWithPassword(const QString& path)
{
    // Asked as every dialog asks for a document's password, until it opens the file or the
    // person cancels; the password serves this opening alone.
    PdfViewer* viewer = details_.viewer();
    // Loops until the file opens (true), the prompt is cancelled (false), or the viewer fails for
    // a reason other than the password (false, with ViewerFailed). A wrong password shows
    // IncorrectPassword and asks again. The password is cleared after each attempt.
    for (;;) {
        const std::optional<QString> password = CategoryLock::askDocumentPassword(path, workspace_.ui);
        if (!password)
            return false;
        viewer->setPassword(*password);
        const bool shown = viewer->setSrc(path);
        viewer->setPassword({});
        if (shown)
            return true;
        if (!viewer->passwordRefused()) {
            workspace_.ui.showMessage(Msg::ViewerFailed);
            return false;
        }
        workspace_.ui.showMessage(Msg::IncorrectPassword);
    }
}

bool ViewingController::viewAndRemember(const QString& path)
{
    if (!viewFile(path))
        return false;
    // The trimmed path is what goes into the recent list.
    RememberViewedFile(workspace_, path.trimmed());
    return true;
}

void ViewingController::viewSelectedNode()
{
    // On the category page the tree's selection decides; on any other page the folder controller
    // decides. Either one may yield no file.
    const std::optional<QString> file = treeArea_->onCategoryPage()
        ? RecordToView(workspace_.catalogue, tree_->selectedNode(), workspace_.ui)
        : folders_.selectedFileToView();
    if (file)
        viewAndRemember(*file);
}

void ViewingController::openReference(bool withChosenProgram)
{
    // Without a reference file for the selected node, nothing happens.
    const std::optional<QString> reference =
        ReferenceFileOf(workspace_.catalogue, tree_->selectedNode(), workspace_.ui);
    if (!reference)
        return;
    if (!withChosenProgram) {
        // Opens the file with whatever program the desktop associates with it.
        QDesktopServices::openUrl(QUrl::fromLocalFile(*reference));
        return;
    }
    FileRequest request{QStringLiteral("Select Program"), QStringLiteral("Execute File (*.EXE)|*.EXE"),
                        QStringLiteral("EXE"), QString(), false};
    request.programs = true;
    const QString program = workspace_.ui.chooseFile(request);
    // A cancelled program choice does nothing. The reference path is the program's only argument.
    if (!program.isEmpty() && !QProcess::startDetached(program, {*reference}))
        workspace_.ui.status(QStringLiteral("The program %1 could not be started.").arg(program));
}

void ViewingController::applyMenuState(const NodeMenuState& state)
{
    // folderViewPdf is not affected by the node menu state.
    viewPdf->setEnabled(state.viewPdf);
    viewRefDefault->setEnabled(state.viewReference);
    viewRefProgram->setEnabled(state.viewReference);
}

void ViewingController::rebuildRecentFiles()
{
    recentFiles->clear();
    const auto& recent = workspace_.options.His;
    // Blank entries are skipped but keep their index, so captions keep their positions. For
    // entries "a", "", "b" the captions are "&0 : a" and "&2 : b", with the digit as the
    // accelerator.
    for (size_t n = 0; n < recent.size(); ++n) {
        if (recent[n].trimmed().isEmpty())
            continue;
        const QString path = recent[n];
        // A literal "&" in a path must not become an accelerator.
        const QString caption =
            QStringLiteral("&%1 : %2").arg(n).arg(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        recentFiles->addAction(
            NewCommand(recentFiles, caption, workspace_.ui, [this, path] { viewAndRemember(path); }));
    }
    // The submenu is disabled when every entry is blank.
    recentFiles->setEnabled(!recentFiles->isEmpty());
}
