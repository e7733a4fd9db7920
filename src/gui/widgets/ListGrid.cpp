/*
 * Sets up a flat, single-selection row list whose column 0 is an empty 12-pixel header column.
 * Every method therefore shifts the caller's fields right by one and treats column 0 as outside
 * the data. Column widths are fitted to their text on request or by double-clicking a header
 * divider.
 */
#include "ListGrid.h"

#include <QHeaderView>

ListGrid::ListGrid(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) { fitColumn(column); });
}

void ListGrid::setColumns(const QStringList& titles)
{
    setHeaderLabels(QStringList{QString()} + titles);
    setColumnWidth(0, 12);
}

QTreeWidgetItem* ListGrid::addRow(const QStringList& fields)
{
    return new QTreeWidgetItem(this, QStringList{QString()} + fields);
}

void ListGrid::addRows(const std::vector<QStringList>& rows)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const QStringList& fields : rows)
        items << new QTreeWidgetItem(QStringList{QString()} + fields);
    addTopLevelItems(items);
}

int ListGrid::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void ListGrid::selectRow(int row)
{
    // A row out of range, including -1, clears the selection instead.
    if (QTreeWidgetItem* item = topLevelItem(row))
        setCurrentItem(item);
    else
        clearSelection();
}

void ListGrid::fitColumn(int column, int extra)
{
    // Column 0 is the header column and is never refitted.
    if (column < 1)
        return;
    const QFontMetrics metrics(font());
    // Starts from the title's width plus 12 to leave the header text room; a 40-pixel title and a
    // widest cell of 70 give 70, plus extra 10, so 80.
    int widest = QFontMetrics(header()->font()).horizontalAdvance(headerItem()->text(column)) + 12;
    for (int r = 0; r < topLevelItemCount(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(topLevelItem(r)->text(column)));
    setColumnWidth(column, widest + extra);
}

void ListGrid::fitColumns(int extra)
{
    for (int c = 1; c < columnCount(); ++c)
        fitColumn(c, extra);
}
