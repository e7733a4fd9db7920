/*
 * A QTableView over DetailsGridModel that reads and changes the shared DetailsListing. A click in
 * column 0 toggles a row's mark, a double-click on a cell reports the row, and a change of current
 * row is reported 1-based, except while showListing rebuilds the model. Column 0 keeps a fixed
 * width of 22 pixels, and the other columns are sized to their text.
 */
#include "DetailsGrid.h"

#include "DetailsGridModel.h"
#include "browse/DetailsListing.h"
#include "gui/widgets/ListPalette.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

DetailsGrid::DetailsGrid(DetailsListing& listing, QWidget* parent)
    : QTableView(parent), listing_(listing), model_(new DetailsGridModel(listing, this))
{
    setObjectName(QStringLiteral("SGPDF"));
    setModel(model_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setColumnWidth(0, 22);
    ApplyListPalette(this);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, &DetailsGrid::sizeColumn);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(viewport()->mapToGlobal(at)); });
}

void DetailsGrid::showListing()
{
    // Set around the model reset, so the current-row changes it causes do not emit rowSelected.
    rebuilding_ = true;
    model_->refresh();
    // The mark column's 22 pixels are set again after each reset, as in the constructor.
    setColumnWidth(0, 22);
    selectRowNumber(listing_.currentRow());
    // Another category's listing starts at its check column; the same one listed again
    // after a change stays where the person scrolled.
    if (listing_.listedKey() != shownKey_)
        horizontalScrollBar()->setValue(0);
    shownKey_ = listing_.listedKey();
    rebuilding_ = false;
}

void DetailsGrid::selectRowNumber(int row)
{
    // Rows are 1-based here and 0-based in the model. Column 1 is used because column 0 holds only
    // the mark; row 0 gives an invalid index, which clears the current one.
    setCurrentIndex(model_->index(row - 1, 1));
}

void DetailsGrid::sizeColumn(int column)
{
    // Column 0, the mark column, keeps its fixed width.
    if (column < 1)
        return;
    const QFontMetrics metrics(font());
    // Starts from the title's width in the header font and then takes the widest cell text in the
    // view's font: a 70-pixel title and a 120-pixel widest cell give 150.
    int widest = QFontMetrics(horizontalHeader()->font())
                     .horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 0; r < model_->rowCount(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(model_->index(r, column).data().toString()));
    setColumnWidth(column, widest + 30);
}

void DetailsGrid::sizeColumns()
{
    for (int c = 1; c < model_->columnCount(); ++c)
        sizeColumn(c);
}

void DetailsGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
        // The model's row is 0-based and the listing's is 1-based. The press still goes on to the
        // table, so it also moves the current row.
        listing_.toggleMark(index.row() + 1);
        viewport()->update();
    }
    QTableView::mousePressEvent(event);
}

void DetailsGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Only a double-click on a cell reports a row; one on the empty space below the rows does not.
    if (indexAt(event->position().toPoint()).isValid())
        emit rowActivated(currentRowNumber());
}

void DetailsGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving between columns of the same row emits nothing.
    if (!rebuilding_ && current.isValid() && current.row() != previous.row())
        emit rowSelected(current.row() + 1);
}
