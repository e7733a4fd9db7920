/*
 * Drives the details area, a stack that holds the grid and the inner viewer, and keeps its listing
 * in step with the catalogue. Tree selections list a node, and grid row selections select the
 * record back in the tree; both run through RunCommand. As a catalogue observer it marks the
 * listing stale on every structural change and relists once, from a zero-delay timer, after the
 * catalogue is no longer busy. A field change of a listed record only refreshes that record's row.
 */
#include "DetailsController.h"

#include "DetailsGrid.h"
#include "DetailsGridModel.h"
#include "browse/PdfInfoRefresh.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/ToolkitColor.h"
#include "gui/WindowContext.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"
#include "gui/widgets/PdfViewer.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

// The grid is built on listing_, which is declared before grid_ and so is already constructed at
// this point.
DetailsController::DetailsController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), tree_(context.categoryTree),
      grid_(new DetailsGrid(listing_)), viewer_(new PdfViewer), stack_(new QStackedWidget)
{
    viewer_->setShowToolbar(true);
    stack_->addWidget(grid_);
    stack_->addWidget(viewer_);

    Ui& ui = workspace_.ui;
    showInnerViewer = NewCommand(this, QStringLiteral("Show Inner Viewer (F2)"), ui, [this] { setViewerShown(true); });
    showDetails = NewCommand(this, QStringLiteral("Show PDF File Details (F2)"), ui, [this] { setViewerShown(false); });
    // F2 switches to whichever view is not shown, while each of the two commands sets one view.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), context.window);
    connect(f2, &QShortcut::activated, this,
            [this, &ui] { RunCommand(ui, [this] { setViewerShown(!viewerShown()); }); });

    connect(tree_, &CategoryTree::nodeSelected, this,
            [this, &ui](int node) { RunCommand(ui, [this, node] { listNode(node); }); });
    connect(grid_, &DetailsGrid::rowSelected, this,
            [this, &ui](int row) { RunCommand(ui, [this, row] { selectRecordRow(row); }); });
    // Registered here and removed in the destructor, so the catalogue does not keep this observer
    // beyond its lifetime.
    workspace_.catalogue.addObserver(this);
}

DetailsController::~DetailsController()
{
    workspace_.catalogue.removeObserver(this);
}

void DetailsController::structureChanged()
{
    // A run of changes marks the listing stale each time, but relistPending_ lets only one relist
    // be scheduled.
    listing_.markStale();
    if (relistPending_)
        return;
    relistPending_ = true;
    QTimer::singleShot(0, this, &DetailsController::relistIfStale);
}

void DetailsController::changed(int index)
{
    // Rows show copies: a listed record's row takes its new fields (the information
    // refresh changes many while the person works); the listed category itself is
    // listed again.
    const Catalogue& c = workspace_.catalogue;
    // A record belongs when its parent is the listed category; a category node never counts as a
    // record here.
    const int parent = c.parentOf(index);
    const bool belongs = !c.isCategory(index) && parent >= 0 && c.node(parent).key == listing_.listedKey();
    // A record that is listed and still under the listed category only has its row refreshed. A
    // new arrival, a record moved away, or a change to the listed category itself needs a full
    // relist.
    if (belongs && listing_.listsKey(c.node(index).key))
        grid_->gridModel()->rowChanged(listing_.updateRow(c, index));
    else if (belongs || listing_.listsKey(c.node(index).key) || c.node(index).key == listing_.listedKey())
        structureChanged();
}

void DetailsController::relistIfStale()
{
    // Cleared first, so that a structureChanged during the relist can schedule another one.
    relistPending_ = false;
    if (!listing_.isStale())
        return;
    // While the catalogue is busy, the relist is put off by scheduling it again for the next turn
    // of the event loop.
    if (workspace_.CatalogueBusy.isRaised()) {
        structureChanged();  // the change is still going on
        return;
    }
    listNode(listing_.listedCategory(workspace_.catalogue));
    updateCounts();
}

QWidget* DetailsController::area() const
{
    return stack_;
}

void DetailsController::listNode(int node)
{
    const DetailsListing::Outcome outcome = listing_.list(workspace_.catalogue, node, workspace_.CatalogueBusy);
    // RowSelected means the node is a record already in the listing: only the grid's current row
    // moves, and the node is remembered.
    if (outcome == DetailsListing::Outcome::RowSelected) {
        grid_->selectRowNumber(listing_.currentRow());
        workspace_.options.LastExplorer = node;
        return;
    }
    if (outcome != DetailsListing::Outcome::Listed)
        return;
    grid_->showListing();
    grid_->sizeColumns();  // an empty grid's titles need their room too
    // Node -1 empties the grid, and its counts are then left to the caller, as showReloaded does.
    if (node >= 0)
        updateCounts();
    emit listed();
}

void DetailsController::filesRewritten(const QStringList& paths)
{
    RefreshRecordsOfFiles(workspace_.catalogue, paths);
    emit filesReread(paths);
}

void DetailsController::selectRecordRow(int row)
{
    // Rows are 1-based: row 0 or less is ignored, and so is any row while the catalogue is busy.
    if (workspace_.CatalogueBusy.isRaised() || row < 1)
        return;
    const int node = listing_.rowNode(workspace_.catalogue, row);
    if (node < 0)
        return;
    listing_.setCurrentRow(row);
    tree_->selectNode(node);
    tree_->setFocus();
    workspace_.options.LastExplorer = node;
    emit recordRowSelected();
}

QString DetailsController::currentRecordPath() const
{
    // Reads the file path from the listing's copy of the current row, not from the catalogue.
    return listing_.row(listing_.currentRow())[RecordColumn::FilePath];
}

void DetailsController::showReloaded()
{
    if (workspace_.catalogue.isEmpty()) {
        // An empty catalogue gets an empty grid through node -1.
        listNode(-1);
    } else {
        tree_->selectNode(0);
        listNode(0);
    }
    updateCounts();
}

void DetailsController::updateCounts()
{
    workspace_.ui.counts(listing_.countsText(workspace_.catalogue.recordCount()));
}

bool DetailsController::viewerShown() const
{
    return stack_->currentWidget() == viewer_;
}

void DetailsController::setViewerShown(bool shown)
{
    // The cast gives both branches of the conditional one common pointer type.
    stack_->setCurrentWidget(shown ? static_cast<QWidget*>(viewer_) : grid_);
    // Only an empty viewer gets the tutorial; a file already shown stays.
    if (shown && viewer_->src().isEmpty())
        viewer_->setSrc(workspace_.paths.tutorialPdf());
}

void DetailsController::applyColours()
{
    const Options& o = workspace_.options;
    const QPalette palette = QApplication::palette();
    // The two options become the colours of odd and even rows, resolved against the application
    // palette.
    grid_->gridModel()->setRowColours(ColorFromToolkit(o.DetailsColor, palette),
                                      ColorFromToolkit(o.DetailsColor1, palette));
}
