/*
 * Runs a non-modal, two-page search. The first page filters catalogue records, optionally within
 * one chosen category; the second scans a list of folders. search reads the current page's widgets
 * into criteria and calls SearchCatalogue or SearchFolders; it then either stops, when the search
 * itself showed a message, or fills the shared results grid through showResult. The grid's context
 * menu and buttons act on the selected row through the owner's Hooks, and record actions map rows
 * to nodes through the keys kept from the last search. The folder list is reloaded from settings
 * whenever the program shows the wizard.
 */
#include "SearchWizard.h"

#include "SearchCriteriaGroups.h"

#include "core/Catalogue.h"
#include "core/CategoryChoices.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/widgets/ButtonRow.h"
#include "gui/widgets/ListGrid.h"
#include "gui/widgets/NoticeLabel.h"
#include "search/CatalogueSearch.h"
#include "search/FolderSearch.h"
#include "search/SearchFolders.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPathColumn = 1;  // of the result fields, after the row number

// Builds the record group and hands its two fields back through the reference parameters, so the
// caller's members are set as a side effect.
QGroupBox* recordInfoGroup(QLineEdit*& displayName, QComboBox*& importance, QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Record Info"), parent);
    auto* grid = new QGridLayout(group);
    displayName = new QLineEdit(group);
    displayName->setToolTip(kKeywordsHint);
    grid->addWidget(new QLabel(QStringLiteral("Display Name :"), group), 0, 0);
    grid->addWidget(displayName, 0, 1);
    grid->addWidget(new QLabel(kKeywordsHint, group), 1, 1);
    importance = new QComboBox(group);
    importance->addItems({QString(), QStringLiteral("High"), QStringLiteral("Normal"), QStringLiteral("Low")});
    grid->addWidget(new QLabel(QStringLiteral("Importance :"), group), 2, 0);
    grid->addWidget(importance, 2, 1);
    return group;
}

}  // namespace

// The base dialog gets no parent here; anchor_ is kept only for centring in showEvent.
SearchWizard::SearchWizard(Workspace& workspace, Hooks hooks, QWidget* anchor)
    : SkinnedDialog(QStringLiteral("PDF Search  Wizard")), workspace_(workspace), hooks_(std::move(hooks)),
      anchor_(anchor)
{
    setWindowTitle(QStringLiteral("PDF Search  Wizard"));
    setModal(false);

    pages_ = new QTabWidget(this);
    pages_->addTab(buildCategoriesPage(), QStringLiteral("Search in Categories"));
    pages_->addTab(buildDirectoriesPage(), QStringLiteral("Search in Directories"));
    pages_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    body()->addWidget(pages_);

    results_ = new ListGrid(this);
    results_->setColumns(CatalogueResultColumns());
    // A blank row is kept so the grid is never empty; showResult adds one again when a search
    // finds nothing.
    results_->addRow({});
    results_->setContextMenuPolicy(Qt::CustomContextMenu);
    body()->addWidget(results_, 1);
    resultMenu_ = new QMenu(this);
    viewRecord_ =
        resultMenu_->addAction(QStringLiteral("&View Record Details..."), this, &SearchWizard::viewRecordDetails);
    resultMenu_->addAction(QStringLiteral("&Open PDF File"), this, &SearchWizard::openFile);
    resultMenu_->addAction(QStringLiteral("&Encrypt..."), this, &SearchWizard::encryptFile);
    jumpRecord_ = resultMenu_->addAction(QStringLiteral("&Jump to PDF Record"), this, &SearchWizard::jumpToRecord);
    // The record entries are enabled from the current result kind just before the menu pops up.
    connect(results_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        prepareResultMenu();
        resultMenu_->popup(results_->viewport()->mapToGlobal(at));
    });
    // A double-click opens record details only for catalogue results, since folder results have no
    // record keys.
    connect(results_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (catalogueResults_)
            viewRecordDetails();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("PDF Found :"), this));
    found_ = new QLabel(QStringLiteral("0"), this);
    bottom->addWidget(found_);
    excluded_ = NoticeLabel(QString(), this);
    excluded_->hide();
    bottom->addWidget(excluded_);
    bottom->addStretch();
    jump_ = new QPushButton(QStringLiteral("&Jump to PDF Record"), this);
    // Hidden until a search returns at least one catalogue result.
    jump_->hide();
    connect(jump_, &QPushButton::clicked, this, &SearchWizard::jumpToRecord);
    bottom->addWidget(jump_);
    auto* searchButton = new QPushButton(QStringLiteral("&Search"), this);
    searchButton->setDefault(true);
    connect(searchButton, &QPushButton::clicked, this, &SearchWizard::search);
    bottom->addWidget(searchButton);
    // Close goes through reject(); Esc does not, see keyPressEvent.
    AddButtons(bottom, this, {{"&Close", [this] { reject(); }}});
    body()->addLayout(bottom);
    resize(780, 720);
}

QWidget* SearchWizard::buildCategoriesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* scope = new QHBoxLayout;
    allCategories_ = new QRadioButton(QStringLiteral("All Categories"), page);
    allCategories_->setChecked(true);
    specifiedCategory_ = new QRadioButton(QStringLiteral("Specified Category"), page);
    chooser_ = new QPushButton(QStringLiteral("..."), page);
    chooser_->setToolTip(QStringLiteral("Choose the category to search"));
    // The chooser and path field start disabled and then follow the toggled state of "Specified
    // Category".
    chooser_->setEnabled(false);
    categoryPath_ = new QLineEdit(page);
    categoryPath_->setReadOnly(true);
    categoryPath_->setEnabled(false);
    connect(specifiedCategory_, &QRadioButton::toggled, this, [this](bool on) {
        chooser_->setEnabled(on);
        categoryPath_->setEnabled(on);
    });
    connect(chooser_, &QPushButton::clicked, this, &SearchWizard::chooseCategory);
    scope->addWidget(allCategories_);
    scope->addWidget(specifiedCategory_);
    scope->addWidget(categoryPath_, 1);
    scope->addWidget(chooser_);
    layout->addLayout(scope);
    layout->addWidget(recordInfoGroup(displayName_, importance_, page));
    auto* row = new QHBoxLayout;
    // false: on the categories page the file name is plain text, without the keyword hint.
    catalogueFile_ = new FileInfoGroup(false, page);
    cataloguePdf_ = new PdfInfoGroup(page);
    row->addWidget(catalogueFile_);
    row->addWidget(cataloguePdf_);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* SearchWizard::buildDirectoriesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* listRow = new QHBoxLayout;
    folders_ = new QListWidget(page);
    // The list starts with one empty item, a placeholder kept whenever no folder is listed;
    // listedFolders skips empty items.
    folders_->addItem(QString());
    // The list is capped at about seven lines of text.
    folders_->setMaximumHeight(folders_->fontMetrics().height() * 7);
    folders_->setContextMenuPolicy(Qt::CustomContextMenu);
    listRow->addWidget(folders_, 1);
    auto* buttons = new QVBoxLayout;
    AddButtons(buttons, page,
               {{"&Add new search directory", [this] { addFolder(); }},
                {"&Delete search directory", [this] { deleteFolder(); }},
                {"&D&elete all search directories", [this] { clearFolders(); }}});
    buttons->addStretch();
    // The button is found by its caption after AddButtons made it, so search can focus it when a
    // folder search showed a message.
    addFolder_ = FindButton(page, QStringLiteral("&Add new search directory"));
    listRow->addLayout(buttons);
    layout->addLayout(listRow, 1);

    auto* folderMenu = new QMenu(this);
    folderMenu->addAction(QStringLiteral("&Add new search directory..."), this, &SearchWizard::addFolder);
    folderMenu->addAction(QStringLiteral("&Delete search directory"), this, &SearchWizard::deleteFolder);
    folderMenu->addAction(QStringLiteral("&Clear all search directories"), this, &SearchWizard::clearFolders);
    connect(folders_, &QWidget::customContextMenuRequested, this,
            [this, folderMenu](const QPoint& at) { folderMenu->popup(folders_->viewport()->mapToGlobal(at)); });

    auto* row = new QHBoxLayout;
    folderFile_ = new FileInfoGroup(true, page);
    folderPdf_ = new PdfInfoGroup(page);
    row->addWidget(folderFile_);
    row->addWidget(folderPdf_);
    layout->addLayout(row);
    return page;
}

void SearchWizard::showEvent(QShowEvent* event)
{
    // Only shows requested by the program reload the folders and recentre the window; a show from
    // the window system, such as restoring from minimised, keeps the user's list and position.
    if (!event->spontaneous()) {
        folders_->clear();
        folders_->addItems(LoadSearchFolders(workspace_.settings, workspace_.ui));
        // Settings with no folders still leave the placeholder row.
        if (folders_->count() == 0)
            folders_->addItem(QString());
        folders_->setCurrentRow(0);
        // Centres on the anchor's top-level frame: the frame's centre minus half this dialog's
        // width and height.
        if (anchor_)
            move(anchor_->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    SkinnedDialog::showEvent(event);
}

void SearchWizard::keyPressEvent(QKeyEvent* event)
{
    // Esc is accepted and dropped, so it never reaches the base class and never closes the wizard;
    // other keys pass through.
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        SkinnedDialog::keyPressEvent(event);
}

// Called after the hooks that open other windows, to put the wizard back in front.
void SearchWizard::comeBack()
{
    raise();
    activateWindow();
}

void SearchWizard::chooseCategory()
{
    const std::optional<ChosenCategory> chosen = workspace_.ui.chooseCategory(CategoryChoices(workspace_.catalogue));
    if (!chosen)
        return;
    // A negative id switches the page back to all categories, keeping the earlier path and id.
    if (chosen->id < 0) {
        allCategories_->setChecked(true);
        return;
    }
    categoryPath_->setText(chosen->path);
    categoryId_ = chosen->id;
}

// Empty items, such as the placeholder, are left out, so an untouched list yields no folders.
QStringList SearchWizard::listedFolders() const
{
    QStringList folders;
    for (int r = 0; r < folders_->count(); ++r)
        if (!folders_->item(r)->text().isEmpty())
            folders << folders_->item(r)->text();
    return folders;
}

void SearchWizard::addFolder()
{
    const QString folder = workspace_.ui.chooseFolder(QString());
    // A cancelled chooser or an exact text duplicate of a listed folder adds nothing.
    if (folder.isEmpty() || listedFolders().contains(folder))
        return;
    // When no folder is listed yet, the first row's text is replaced instead of adding a second
    // row.
    if (listedFolders().isEmpty())
        folders_->item(0)->setText(folder);
    else
        folders_->addItem(folder);
    // The last row becomes current, which is where an appended folder goes.
    folders_->setCurrentRow(folders_->count() - 1);
}

void SearchWizard::deleteFolder()
{
    const int row = folders_->currentRow();
    if (row < 0)
        return;
    // The last remaining row is blanked instead of removed, so the list never has fewer than one
    // row.
    if (folders_->count() == 1)
        folders_->item(0)->setText(QString());
    else
        delete folders_->takeItem(row);
}

// Clearing leaves the single empty placeholder, as at construction.
void SearchWizard::clearFolders()
{
    folders_->clear();
    folders_->addItem(QString());
}

void SearchWizard::search()
{
    // The page currently shown decides which search runs.
    if (pages_->currentIndex() == InCategories) {
        CatalogueCriteria criteria;
        criteria.specifiedCategory = specifiedCategory_->isChecked();
        criteria.categoryId = categoryId_;
        criteria.displayName = displayName_->text();
        criteria.importance = importance_->currentText();
        criteria.file = catalogueFile_->criteria();
        criteria.pdf = cataloguePdf_->criteria();
        // With a hook set, the owner's pending record-info work is awaited before the catalogue is
        // read.
        if (hooks_.awaitRecordInfo)
            hooks_.awaitRecordInfo();
        const SearchResult result = SearchCatalogue(workspace_.catalogue, criteria, workspace_.ui);
        // When the search itself showed a message, the grid keeps its earlier results and focus
        // goes to the category chooser; the folder branch focuses the add button instead.
        if (result.shown) {
            chooser_->setFocus();
            return;
        }
        showResult(result);
    } else {
        FolderCriteria criteria;
        criteria.folders = listedFolders();
        criteria.file = folderFile_->criteria();
        criteria.pdf = folderPdf_->criteria();
        const SearchResult result = SearchFolders(criteria, workspace_.settings, workspace_.ui);
        if (result.shown) {
            addFolder_->setFocus();
            return;
        }
        showResult(result);
    }
}

void SearchWizard::showResult(const SearchResult& result)
{
    // Catalogue and folder results are told apart by the first column's heading: any heading other
    // than "File Name" counts as catalogue, and so does no column at all, since value(0) then
    // gives an empty string.
    catalogueResults_ = result.columns.value(0) != QLatin1String("File Name");
    // The keys are kept in row order, so grid row n maps to recordKeys_[n].
    recordKeys_ = result.recordKeys;
    results_->clear();
    results_->setColumns(result.columns);
    results_->addRows(result.rows);
    // Column 0 is overwritten with 1-based numbers, so rows 0, 1, 2 read 1, 2, 3.
    for (int r = 0; r < results_->topLevelItemCount(); ++r)
        results_->topLevelItem(r)->setText(0, QString::number(r + 1));
    // An empty result still leaves one blank row, as at construction.
    if (result.rows.empty())
        results_->addRow({});
    results_->fitColumns(30);
    results_->resizeColumnToContents(0);
    results_->selectRow(0);
    found_->setText(FoundText(result));
    excluded_->setText(ExcludedNotice(result));
    excluded_->setVisible(result.excluded >= 1);
    // The jump button needs catalogue results with at least one find.
    jump_->setVisible(catalogueResults_ && result.found() > 0);
}

QString SearchWizard::selectedPath() const
{
    const QTreeWidgetItem* item = results_->currentItem();
    // Column 0 holds the row number, so the path field kPathColumn is read from grid column
    // kPathColumn + 1, that is column 2.
    return item ? item->text(kPathColumn + 1).trimmed() : QString();
}

int SearchWizard::selectedNode() const
{
    const int row = results_->selectedRow();
    // Returns -1 for folder results, for no selected row, for a row without a stored key (such as
    // the blank row), and for a row whose path cell is empty.
    if (!catalogueResults_ || row < 0 || row >= static_cast<int>(recordKeys_.size()) || selectedPath().isEmpty())
        return -1;
    // The node is looked up from the stored key at the time of the call, not taken from the row
    // position.
    return workspace_.catalogue.indexOfKey(recordKeys_[static_cast<size_t>(row)]);
}

void SearchWizard::prepareResultMenu()
{
    // Open and Encrypt stay enabled for both result kinds; their handlers check for an empty path
    // instead.
    viewRecord_->setEnabled(catalogueResults_);
    jumpRecord_->setEnabled(catalogueResults_);
}

void SearchWizard::viewRecordDetails()
{
    const int node = selectedNode();
    // Nothing happens without a record or a hook; the wizard is raised again only after the hook
    // has run.
    if (node >= 0 && hooks_.viewRecord) {
        hooks_.viewRecord(node);
        comeBack();
    }
}

void SearchWizard::jumpToRecord()
{
    const int node = selectedNode();
    // Unlike viewing, jumping does not raise the wizard afterwards, so the main window the hook
    // brought forward stays in front.
    if (node >= 0 && hooks_.jumpToRecord)
        hooks_.jumpToRecord(node);
}

void SearchWizard::openFile()
{
    const QString path = selectedPath();
    // Works for both result kinds, since only the path cell is needed.
    if (!path.isEmpty() && hooks_.openFile)
        hooks_.openFile(path);
}

void SearchWizard::encryptFile()
{
    const QString path = selectedPath();
    // After encrypting, the wizard is brought back in front, as after viewing a record.
    if (!path.isEmpty() && hooks_.encryptFile) {
        hooks_.encryptFile(path);
        comeBack();
    }
}
