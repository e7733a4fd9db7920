/*
 * Builds the "By Folder" page from a FolderTree: a FolderTreeModel over the tree and a
 * FolderTreeView over that model, plus the F5 refresh command and the menu's enable rules. The
 * model gets two callbacks from here. One is unpack, which it calls when an archive node is
 * expanded. The other shows the unknown-exception message. Double clicks and right clicks come
 * from the view as signals and go out as fileActivated and menuRequested only when the node
 * qualifies. readFolderList refills the tree first and then resets the model so the view reads it
 * again.
 */
#include "FolderController.h"

#include "FolderTreeModel.h"
#include "FolderTreeView.h"
#include "browse/ArchiveExtractor.h"
#include "browse/FolderBrowsing.h"
#include "browse/Viewing.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/shell/Command.h"
#include "gui/shell/TreeArea.h"

#include <QAction>
#include <QShortcut>
#include <QThread>

// The initialisers run in member order: tree_ must exist before model_ takes a reference to it,
// and model_ must exist before view_ is built over it.
FolderController::FolderController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), tree_(workspace_.paths.scratchDir()),
      model_(new FolderTreeModel(
          tree_, [this](FolderTree::Node& archive) { return unpack(archive); },
          [this] { workspace_.ui.showMessage(Msg::UnknownException); }, this)),
      view_(new FolderTreeView(model_))
{
    Ui& ui = workspace_.ui;
    refresh = NewCommand(this, QStringLiteral("Re&fresh Folder List (F5)"), ui, [this] {
        // Periodic backup stays paused for the whole refresh and resumes when paused leaves scope.
        const PeriodicBackup::Paused paused(workspace_.periodicBackup);
        if (treeArea_)
            treeArea_->setCurrentIndex(TreeArea::ByFolder);
        readFolderList();
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), context.window);
    connect(f5, &QShortcut::activated, refresh, &QAction::trigger);
    connect(view_, &FolderTreeView::nodeActivated, this, [this](const QModelIndex& index) {
        // Only a childless node with a PDF name is passed on as a file to open.
        const FolderTree::Node* node = model_->nodeOf(index);
        if (node && FolderTree::isPdfName(node->text) && node->children.empty())
            emit fileActivated(tree_.path(*node));
    });
    connect(view_, &FolderTreeView::menuRequested, this, [this](const QModelIndex& index, const QPoint& at) {
        // The node is null when the right click missed every row; the menu opens only when
        // FolderMenuStateOf reports that it opens for that node.
        if (FolderMenuStateOf(model_->nodeOf(index)).opens)
            emit menuRequested(at);
    });
}

FolderController::~FolderController() = default;

QWidget* FolderController::view() const
{
    return view_;
}

const FolderTree::Node* FolderController::selectedNode() const
{
    return model_->nodeOf(view_->currentIndex());
}

bool FolderController::readFolderList()
{
    const bool read = ReadFolderList(tree_, workspace_.ui);
    // The model is reset even when reading failed, so the view always matches what the tree now
    // holds.
    model_->reload();
    return read;
}

std::optional<QString> FolderController::selectedFileToView() const
{
    return FolderNodeToView(tree_, selectedNode(), workspace_.ui);
}

void FolderController::prepareMenu(QAction* viewPdf, QAction* addToCategory, QAction* encrypt, QAction* extract) const
{
    const FolderMenuState state = FolderMenuStateOf(selectedNode());
    viewPdf->setEnabled(state.pdfItems);
    addToCategory->setEnabled(state.pdfItems);
    encrypt->setEnabled(state.pdfItems);
    extract->setEnabled(state.extract);
}

std::optional<FolderTree::Nodes> FolderController::unpack(FolderTree::Node& archive)
{
    Ui& ui = workspace_.ui;
    const QString source = tree_.path(archive);
    const QString folder = tree_.prepareExtractionFolder(archive);
    const qint64 limit = workspace_.options.extractLimitBytes();
    const ArchiveExtractor::Result result =
        ArchiveExtractor::extractShowingProgress(source, folder, limit, ArchiveExtractor::Existing::Replace, ui);
    // Skipped members are only reported on the status bar, with their count and the first name;
    // the members that were unpacked still become the archive's children.
    if (!result.skipped.isEmpty())
        ui.status(QStringLiteral("%1 members of %2 were not unpacked, the first: %3")
                      .arg(result.skipped.size())
                      .arg(archive.text, result.skipped.first()));
    // On a cancel, nothing is returned, so the model leaves the archive unread and unpacks it
    // again on the next expand; otherwise the extraction folder is read as the archive's children.
    if (result.cancelled)
        return std::nullopt;
    return tree_.readExtracted(folder);
}
