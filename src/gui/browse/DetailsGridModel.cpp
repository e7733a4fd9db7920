/*
 * Presents DetailsListing as a flat table. Model row r is listing row r+1; column 0 shows a check
 * image when marks are shown, and the other columns show the row's cells with alternating
 * background colours and a fixed tooltip. The header titles come from one of two tables: the
 * 19-title start table until the first refresh, and the 10-title listing table from then on.
 * columnCount follows the same switch, so refresh is the call that first shows a listing.
 */
#include "DetailsGridModel.h"

#include "browse/DetailsListing.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Ten titles for a listed category; position 0 is the mark column's empty title.
const char* const kListingTitles[] = {"",
                                      "Display Name",
                                      "File Path",
                                      "File Size",
                                      "Last Created Date",
                                      "Last Modified Date",
                                      "Last Accessed Date",
                                      "Title(PDF)",
                                      "Subject(PDF)",
                                      "Author(PDF)"};
// Nineteen titles, shown only before the first listing.
const char* const kStartTitles[] = {
    "",           "Title(Record)",   "Path(PDF)",      "File Size",  "Created Date", "Modified Date", "Accessed Date",
    "Title(PDF)", "Subject(PDF)",    "Author(PDF)",    "Producer",   "Keywords",     "Creator",       "Version(PDF)",
    "Security",   "Page Count(PDF)", "Reference File", "Importance", "Hint"};

// The check images of the mark column.
QPixmap markImage(bool checked)
{
    // Drawn by the current style as a 14 by 14 checkbox on a transparent background.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = pixmap.rect();
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return pixmap;
}

}  // namespace

DetailsGridModel::DetailsGridModel(const DetailsListing& listing, QObject* parent)
    : QAbstractTableModel(parent), listing_(listing)
{
}

void DetailsGridModel::refresh()
{
    beginResetModel();
    // Set inside the reset, so views read the new column count together with the rows.
    listedOnce_ = true;
    endResetModel();
}

void DetailsGridModel::rowChanged(int n)
{
    // Turns the 1-based row into the model's 0-based one and covers all of its columns.
    emit dataChanged(index(n - 1, 0), index(n - 1, columnCount() - 1));
}

void DetailsGridModel::setRowColours(const QColor& odd, const QColor& even)
{
    odd_ = odd;
    even_ = even;
    // Only the background role changes, so views repaint without reading the text again.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int DetailsGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : listing_.rowCount();
}

int DetailsGridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The switch of tables happens once; nothing sets listedOnce_ back to false.
    return listedOnce_ ? static_cast<int>(std::size(kListingTitles)) : static_cast<int>(std::size(kStartTitles));
}

QVariant DetailsGridModel::data(const QModelIndex& index, int role) const
{
    // The listing counts its rows from 1.
    const int row = index.row() + 1;
    if (index.column() == 0) {
        if (role == Qt::DecorationRole && listing_.showsMarks()) {
            // Built once on first use, which needs a running application and its style.
            static const QPixmap checked = markImage(true), unchecked = markImage(false);
            // A mark of "Y" shows as checked, and any other value shows as unchecked.
            return listing_.mark(row) == QLatin1String("Y") ? checked : unchecked;
        }
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return listing_.row(row).cell(index.column());
    // Odd 1-based rows take odd_, so the first row gets the first colour.
    case Qt::BackgroundRole: return row % 2 ? odd_ : even_;
    case Qt::ToolTipRole: return QStringLiteral("Right click to show the action menu");
    default: return {};
    }
}

QVariant DetailsGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (listedOnce_)
        return section < static_cast<int>(std::size(kListingTitles)) ? QString::fromLatin1(kListingTitles[section])
                                                                     : QString();
    return section < static_cast<int>(std::size(kStartTitles)) ? QString::fromLatin1(kStartTitles[section]) : QString();
}
