#pragma once

#include <QAbstractTableModel>
#include <QColor>

class DetailsListing;

// The details grid's content: column n of a row is record column n of the listed record;
// column 0 holds the mark image. Before the first listing it shows 19 titled columns
// and one blank row, afterwards 10 columns.
class DetailsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DetailsGridModel(const DetailsListing& listing, QObject* parent = nullptr);

    // The listing changed: everything is shown anew.
    void refresh();
    // Row n (1-based) of the listing took new values.
    void rowChanged(int n);
    void setRowColours(const QColor& odd, const QColor& even);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const DetailsListing& listing_;
    bool listedOnce_ = false;
    QColor odd_{0xC0, 0xDC, 0xC0};
    QColor even_{255, 255, 225};
};
