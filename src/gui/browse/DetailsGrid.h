#pragma once

#include <QTableView>

#include <cstdint>

class DetailsGridModel;
class DetailsListing;

// The details grid: the listed records, one row each, with a mark column. A click in the
// mark column checks or unchecks a row; a double-click on a column edge in the title row
// fits that column to its content.
class DetailsGrid : public QTableView {
    Q_OBJECT
public:
    DetailsGrid(DetailsListing& listing, QWidget* parent = nullptr);

    DetailsGridModel* gridModel() const { return model_; }
    // Shows the listing anew: marks, rows and the current row.
    void showListing();
    // Every column from 1 on: its widest text plus 30 pixels.
    void sizeColumns();
    void sizeColumn(int column);
    int currentRowNumber() const { return currentIndex().row() + 1; }
    void selectRowNumber(int row);

signals:
    // The current row changed (1-based); not while the listing is rebuilt.
    void rowSelected(int row);
    void rowActivated(int row);
    void menuRequested(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    DetailsListing& listing_;
    DetailsGridModel* model_;
    bool rebuilding_ = false;
    std::uint64_t shownKey_ = 0;  // the category whose listing the grid shows
};
