/*
 * Edits the fixed list of kFavouriteCount favourites as a two-column table, one row per favourite.
 * load fills every cell with a new item coloured by alternating rows, and links reads those items
 * back, so the cells have items only after load has run. The row last made current is remembered,
 * and selectPdf writes a chosen file into it. accept commits any open cell editor, saves through
 * SaveFavouriteLinks, and closes only when the save succeeds; otherwise it moves the cursor to the
 * refused row.
 */
#include "FavouritesDialog.h"

#include "core/Ui.h"
#include "core/settings/Options.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/ToolkitColor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column indices of the grid, used both for the column widths and for reaching items.
enum Column { Title = 0, Path = 1 };

}  // namespace

FavouritesDialog::FavouritesDialog(Ui& ui, SettingsStore& store, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Favorite PDF(s) List"), parent), ui_(ui), store_(store),
      grid_(new QTableWidget(kFavouriteCount, 2, this))
{
    setWindowTitle(QStringLiteral("Favorite PDF(s) List"));
    resize(480, 330);
    body()->addWidget(new QLabel(QStringLiteral("View & maintain favorite PDF(s) list:"), this));
    grid_->setObjectName(QStringLiteral("SG_HotLink"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("PDF Title"), QStringLiteral("PDF File Path")});
    QStringList numbers;
    for (int n = 1; n <= kFavouriteCount; ++n)
        numbers << QString::number(n);
    grid_->setVerticalHeaderLabels(numbers);
    grid_->setColumnWidth(Title, 130);
    grid_->setColumnWidth(Path, 250);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts when a cell becomes current, when an already selected cell is clicked, or on
    // a key press, so typing goes straight into the cell.
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // A double-click on a header border fits the column to its widest text.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        // The widest text in the column across all rows, plus 30 pixels of padding; for example, a
        // longest path of 310 pixels makes the column 340 wide.
        int widest = 0;
        for (int row = 0; row < grid_->rowCount(); ++row)
            widest = std::max(widest, grid_->fontMetrics().horizontalAdvance(grid_->item(row, column)->text()));
        grid_->setColumnWidth(column, widest + 30);
    });
    // A move to no cell (row -1) is ignored, so the last real row stays remembered.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            rememberedRow_ = row;
    });
    // A double-click sets the row directly and then opens the file chooser for it.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        rememberedRow_ = row;
        selectPdf();
    });
    body()->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* select = buttons->addButton(QStringLiteral("&Select PDF"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(select, &QPushButton::clicked, this, &FavouritesDialog::selectPdf);
    connect(buttons, &QDialogButtonBox::accepted, this, &FavouritesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FavouritesDialog::reject);
    body()->addWidget(buttons);
}

void FavouritesDialog::load(const FavouriteLinks& links, const Options& options)
{
    // Index 0, 2, 4... take DetailsColor and the others DetailsColor1; every call replaces all
    // items, so unsaved cell edits from an earlier opening are dropped.
    const QColor odd = ColorFromToolkit(options.DetailsColor, palette());
    const QColor even = ColorFromToolkit(options.DetailsColor1, palette());
    for (int n = 0; n < kFavouriteCount; ++n) {
        const FavouriteLink& link = links[static_cast<size_t>(n)];
        for (const auto& [column, text] : {std::pair{Title, link.title}, std::pair{Path, link.path}}) {
            auto* item = new QTableWidgetItem(text);
            item->setBackground(n % 2 == 0 ? odd : even);  // rows 1, 3, 5... are odd
            grid_->setItem(n, column, item);
        }
    }
}

FavouriteLinks FavouritesDialog::links() const
{
    FavouriteLinks links;
    for (int n = 0; n < kFavouriteCount; ++n)
        links[static_cast<size_t>(n)] = {grid_->item(n, Title)->text(), grid_->item(n, Path)->text()};
    return links;
}

void FavouritesDialog::selectPdf()
{
    // If no row has ever been made current, the chosen file goes into the first row.
    const int row = rememberedRow_ < 0 ? 0 : rememberedRow_;
    const QString file = ui_.chooseFile({QStringLiteral("Open PDF File"),
                                         QStringLiteral("PDF Files(*.PDF)|*.PDF"),
                                         QStringLiteral("PDF"),
                                         {},
                                         false,
                                         false});
    if (file.isEmpty())
        return;
    // The path is always replaced, but the title only when it is empty; for example, choosing
    // C:/Docs/report.v2.pdf into a row without a title sets the title to report.v2.
    grid_->item(row, Path)->setText(file);
    if (grid_->item(row, Title)->text().isEmpty())
        grid_->item(row, Title)->setText(QFileInfo(file).completeBaseName());
}

void FavouritesDialog::accept()
{
    // A cell still being typed in (OK by its key) hands its text over first.
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != grid_ && grid_->isAncestorOf(editor))
        QMetaObject::invokeMethod(grid_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    // Saving works on links() after any open editor has been committed, so the last typed text is
    // included.
    const FavouritesSaved saved = SaveFavouriteLinks(store_, links(), ui_);
    // The cursor goes to the refused row's title cell if that title is blank after trimming,
    // otherwise to its path cell; the dialog stays open unless saved is set.
    if (saved.refusedRow >= 0)
        grid_->setCurrentCell(saved.refusedRow,
                              grid_->item(saved.refusedRow, Title)->text().trimmed().isEmpty() ? Title : Path);
    if (saved.saved)
        SkinnedDialog::accept();
}
