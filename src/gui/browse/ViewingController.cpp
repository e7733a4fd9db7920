#include "ViewingController.h"

#include "DetailsController.h"
#include "browse/Viewing.h"
#include "core/NodeMenu.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/shell/CategoryTree.h"
#include "gui/shell/Command.h"
#include "gui/widgets/PdfViewer.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

ViewingController::ViewingController(Workspace& workspace, DetailsController& details, CategoryTree* tree,
                                     QWidget* window)
    : QObject(window), workspace_(workspace), details_(details), tree_(tree)
{
    Ui& ui = workspace_.ui;
    open = NewCommand(this, QStringLiteral("&Open...\tCtrl+O"), ui, [this] {
        const QString file =
            workspace_.ui.chooseFile({QStringLiteral("Open PDF File"), QStringLiteral("PDF File (*.PDF)|*.PDF"),
                                      QStringLiteral("PDF"), QString(), false});
        if (!file.isEmpty())
            viewFile(file);
    });
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    window->addAction(open);
    recentFiles = new QMenu(QStringLiteral("&Recently Files..."), window);
    viewPdf = NewCommand(this, QStringLiteral("&View PDF File"), ui, [this] { viewSelectedNode(); });
    setDefaultPdf = NewCommand(this, QStringLiteral("&Set Current PDF As Default"), ui, [this] {
        if (details_.viewer()->hasDocument())
            SetDefaultPdf(workspace_, details_.viewer()->src());
    });
    viewDefaultPdf = NewCommand(this, QStringLiteral("&View Default PDF File"), ui, [this] {
        const QString file = DefaultPdfToView(workspace_);
        if (!file.trimmed().isEmpty())
            viewFile(file);
    });
    help = NewCommand(this, QStringLiteral("Quillery &Help (F1)"), ui,
                      [this] { viewFile(workspace_.paths.tutorialPdf()); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    connect(f1, &QShortcut::activated, help, &QAction::trigger);

    connect(tree_, &CategoryTree::nodeActivated, this, [this](int node) {
        RunCommand(workspace_.ui, [this, node] { viewFile(RecordToView(workspace_.catalogue, node).path); });
    });
}

void ViewingController::viewFile(const QString& path)
{
    PdfViewer* viewer = details_.viewer();
    if (!viewer->setSrc(path)) {
        workspace_.ui.showMessage(Msg::CannotOpenFile);
        return;
    }
    details_.setViewerShown(true);
    RememberViewedFile(workspace_, path);
}

void ViewingController::viewSelectedNode()
{
    const ViewTarget target = RecordToView(workspace_.catalogue, tree_->selectedNode());
    if (target.refusal)
        workspace_.ui.showMessage(*target.refusal);
    else
        viewFile(target.path);
}

void ViewingController::applyMenuState(const NodeMenuState& state)
{
    viewPdf->setEnabled(state.viewPdf);
}

void ViewingController::rebuildRecentFiles()
{
    recentFiles->clear();
    const auto& recent = workspace_.options.His;
    for (size_t n = 0; n < recent.size(); ++n) {
        if (recent[n].trimmed().isEmpty())
            continue;
        const QString path = recent[n];
        // A literal "&" in a path must not become an accelerator.
        const QString caption =
            QStringLiteral("&%1 : %2").arg(n).arg(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        recentFiles->addAction(NewCommand(recentFiles, caption, workspace_.ui, [this, path] { viewFile(path); }));
    }
    recentFiles->setEnabled(!recentFiles->isEmpty());
}
