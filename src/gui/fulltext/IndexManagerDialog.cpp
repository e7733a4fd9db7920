/*
 * Manages the full text indexes through three lists: all indexes, the items of the selected index,
 * and that index's files that were left out, with a line of counts. `refresh` reloads the index
 * list with its signals blocked, then selects the first row and loads that row's items. After
 * that, a selection change reloads the items and file states through `loadItems`. `shownItems_`
 * holds the loaded items in the same order as the `items_` rows. Commands open
 * `IndexDefinitionDialog` or `IndexBuildDialog` modally and then refresh; `keepingSelection` puts
 * back the rows that were selected before.
 */
#include "IndexManagerDialog.h"

#include "IncludedFilesDialog.h"
#include "IndexBuildDialog.h"
#include "IndexDefinitionDialog.h"

#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/db/SqlQuery.h"
#include "fulltext/IndexManagement.h"
#include "fulltext/IndexedFiles.h"
#include "gui/widgets/ButtonRow.h"
#include "gui/widgets/ListGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IndexManagerDialog::IndexManagerDialog(Workspace& workspace, std::function<void(const QString&)> view, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Full Text Search Index Manager"), parent), workspace_(workspace),
      view_(std::move(view))
{
    setWindowTitle(QStringLiteral("Full Text Search Index Manager"));
    query_ = std::make_unique<SqlQuery>(connection_, workspace_.paths, workspace_.store.serverLogin());
    OpenDialogConnection(*query_, workspace_.paths, workspace_.ui);

    body()->addWidget(new QLabel(QStringLiteral("Full Text Indexs List:"), this));
    indexes_ = new ListGrid(this);
    indexes_->setColumns({QStringLiteral("Index Name"), QStringLiteral("File Count"), QStringLiteral("Create Date"),
                          QStringLiteral("Last Built Date"), QStringLiteral("Status")});
    body()->addWidget(indexes_, 1);
    body()->addWidget(new QLabel(QStringLiteral("Included (Files/Folders/Catalogs):"), this));
    items_ = new ListGrid(this);
    items_->setColumns({QStringLiteral("Type"), QStringLiteral("Path"), QStringLiteral("File Count")});
    body()->addWidget(items_, 1);
    fileStates_ = new QLabel(this);
    fileStates_->setObjectName(QStringLiteral("FileStates"));
    body()->addWidget(fileStates_);
    leftOut_ = new ListGrid(this);
    leftOut_->setColumns({QStringLiteral("File Left Out"), QStringLiteral("Why")});
    body()->addWidget(leftOut_, 1);

    auto* buttons = new QHBoxLayout;
    AddButtons(buttons, this,
               {{"&PDF Files", [this] { showFiles(); }},
                {"&New", [this] { newIndex(); }},
                {"&Modify", [this] { modifyIndex(); }},
                {"&Delete", [this] { deleteIndex(); }},
                {"&Rebuild", [this] { rebuildIndex(); }},
                {"Re&try failed files", [this] { retryFailedFiles(); }}});
    buttons->addStretch();
    AddButtons(buttons, this, {{"&Close", [this] { reject(); }}});
    body()->addLayout(buttons);
    resize(720, 600);

    connect(indexes_, &QTreeWidget::itemSelectionChanged, this, &IndexManagerDialog::loadItems);
    refresh();
}

IndexManagerDialog::~IndexManagerDialog() = default;

QPushButton* IndexManagerDialog::button(const QString& caption) const
{
    return FindButton(this, caption);
}

QString IndexManagerDialog::selectedName() const
{
    const int row = indexes_->selectedRow();
    // Returns an empty string when no row is selected.
    return row < 0 ? QString() : indexes_->topLevelItem(row)->text(1).trimmed();
}

void IndexManagerDialog::loadItems()
{
    items_->clear();
    // `shownItems_` is cleared together with `items_`, so the two stay row for row in step.
    shownItems_.clear();
    const QString name = selectedName();
    // Called even with an empty name, so the file states and the retry button are cleared as well.
    loadFileStates(name);
    if (name.isEmpty())
        return;
    // If the load fails, `shownItems_` stays empty and the items list shows nothing.
    if (std::optional<std::vector<IndexItem>> items = LoadIndexItems(*query_, name, workspace_.ui))
        shownItems_ = std::move(*items);
    for (const IndexItem& item : shownItems_)
        items_->addRow({item.type, item.name, QString::number(item.count)});
    items_->fitColumns();
}

void IndexManagerDialog::loadFileStates(const QString& name)
{
    leftOut_->clear();
    fileStates_->clear();
    std::optional<std::vector<IndexedFile>> files;
    if (!name.isEmpty())
        files = LoadIndexedFiles(*query_, name, workspace_.ui);
    // With no files, the counts come from an empty vector, so `leftOut()` is 0 and the retry
    // button is disabled.
    const OutcomeCounts counts(files ? *files : std::vector<IndexedFile>{});
    button(QStringLiteral("Re&try failed files"))->setEnabled(counts.leftOut() > 0);
    if (!files || files->empty())
        return;
    fileStates_->setText(QStringLiteral("Files: ") + counts.line());
    // Only files with the Password or Failed outcome are listed as left out.
    for (const IndexedFile& file : *files)
        if (file.outcome == FileOutcome::Password || file.outcome == FileOutcome::Failed)
            leftOut_->addRow({file.path, file.reason});
    leftOut_->fitColumns();
}

void IndexManagerDialog::refresh()
{
    Ui& ui = workspace_.ui;
    const BusyScope busy(ui);
    // Blocks `itemSelectionChanged` while the list is cleared and refilled, so `loadItems` runs
    // once, at the end, for row 0.
    const QSignalBlocker quiet(indexes_);
    indexes_->clear();
    items_->clear();
    shownItems_.clear();
    loadFileStates({});
    ui.progress(QStringLiteral("\n\n    Checking Full Text Index Validation, Please Wait..."));
    const std::optional<std::vector<IndexSummary>> listed = ListIndexes(*query_, workspace_.catalogue, ui);
    ui.hideProgress();
    if (!listed)
        return;
    for (const IndexSummary& index : *listed)
        indexes_->addRow({index.name, index.fileCount, index.created, index.lastBuilt, index.status});
    // With no indexes, a single empty row is shown and nothing is selected.
    if (listed->empty())
        indexes_->addRow({});
    indexes_->fitColumns();
    if (!listed->empty()) {
        indexes_->selectRow(0);
        loadItems();
    }
}

void IndexManagerDialog::keepingSelection(const std::function<void()>& run)
{
    // Selections are remembered by row position. For example, if row 2 was selected and the
    // refresh leaves only two indexes, the else branch clears the item list.
    const int indexRow = indexes_->selectedRow();
    const int itemRow = items_->selectedRow();
    run();
    refresh();
    if (indexRow >= 0 && indexRow < indexes_->topLevelItemCount()) {
        // Selecting the row is not signal-blocked here, so `loadItems` reloads that index's items
        // before the item row is reselected.
        indexes_->selectRow(indexRow);
        items_->selectRow(itemRow);
    } else {
        items_->clear();
        shownItems_.clear();
    }
}

void IndexManagerDialog::newIndex()
{
    IndexDefinitionDialog dialog(workspace_, {}, view_, this);
    dialog.exec();
    refresh();
}

void IndexManagerDialog::modifyIndex()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    keepingSelection([&] {
        IndexDefinitionDialog dialog(workspace_, name, view_, this);
        dialog.exec();
    });
}

void IndexManagerDialog::deleteIndex()
{
    const QString name = selectedName();
    // The list is refreshed only when the delete reports `Done`.
    if (!name.isEmpty() && DeleteIndex(*query_, name, workspace_.ui) == IndexChange::Done)
        refresh();
}

void IndexManagerDialog::rebuildIndex()
{
    build(false);
}

void IndexManagerDialog::retryFailedFiles()
{
    build(true);
}

void IndexManagerDialog::build(bool retryFailed)
{
    const QString name = selectedName();
    // A build needs loaded items whose first item has a non-empty type.
    if (shownItems_.empty() || shownItems_.front().type.isEmpty())
        return;
    // Copied so the request uses the items as shown when the command was chosen.
    const std::vector<IndexItem> items = shownItems_;
    keepingSelection([&] {
        // The two flags are always opposite: a rebuild passes true then false, and a retry passes
        // false then true.
        IndexBuildRequest request{name, {}, !retryFailed, retryFailed};
        {
            const BusyScope busy(workspace_.ui);
            request.files = ExpandIndexItems(workspace_.catalogue, items).files;
        }
        IndexBuildDialog dialog(workspace_, request, this);
        dialog.exec();
    });
}

void IndexManagerDialog::showFiles()
{
    const int row = items_->selectedRow();
    // The row is checked against `shownItems_` as well as the list, because only a `shownItems_`
    // entry can be opened.
    if (row < 0 || row >= static_cast<int>(shownItems_.size())
        || shownItems_.at(static_cast<size_t>(row)).type.isEmpty())
        return;
    IncludedFilesDialog dialog(workspace_.catalogue, shownItems_.at(static_cast<size_t>(row)), view_, this);
    dialog.exec();
}
