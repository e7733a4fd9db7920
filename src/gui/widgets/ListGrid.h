#pragma once

#include <QTreeWidget>

#include <vector>

// A list of rows under titled columns, after an empty first column that stands as the
// row header. Double-clicking a column divider fits that column to its widest text plus
// 10 pixels.
class ListGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    void setColumns(const QStringList& titles);
    QTreeWidgetItem* addRow(const QStringList& fields);
    // Many rows at once: far cheaper than one by one.
    void addRows(const std::vector<QStringList>& rows);
    // The selected row's position, or -1.
    int selectedRow() const;
    void selectRow(int row);
    void fitColumn(int column, int extra = 10);
    void fitColumns(int extra = 10);
};
