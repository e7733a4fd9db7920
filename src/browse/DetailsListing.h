#pragma once

#include "core/BusyFlag.h"
#include "core/Catalogue.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the details grid lists: the records directly inside one category, with a mark
// per row ("X" unchecked, "Y" checked) for the tools that work on checked rows. The grid
// shows at least one (blank) data row. Rows know their records by the nodes' stable
// keys, so no row ever reaches another record after the tree changed; once the tree's
// structure changed, the listing is stale and the next list() builds it anew.
class DetailsListing {
public:
    enum class Outcome {
        Ignored,      // busy, or nothing to do
        Unchanged,    // the category is already listed, and the tree has not changed since
        RowSelected,  // a record of the listed category: its row is now current
        Listed,       // a new listing
    };

    // Lists a node (-1: none, which empties the listing). A record selects its row when
    // it is listed. `busy` is the catalogue's busy flag: nothing happens while it is
    // raised, and it is raised while listing.
    Outcome list(const Catalogue& catalogue, int node, BusyFlag& busy);

    // Data rows: at least one, row 1 is blank when nothing is listed.
    int rowCount() const { return std::max<int>(1, static_cast<int>(rows_.size())); }
    // Row n (1-based); a blank row beyond the listing.
    const RecordRow& row(int n) const;
    // The record node of row n as the tree stands now, or -1.
    int rowNode(const Catalogue& catalogue, int n) const;
    int listedCount() const { return static_cast<int>(rows_.size()); }
    // The listed category as the tree stands now, or -1.
    int listedCategory(const Catalogue& catalogue) const;
    // A node's fields changed: a listed record's row takes them, keeping marks and the
    // current row. Its row number, or 0 when the node is not listed.
    int updateRow(const Catalogue& catalogue, int node);
    // Whether a record with this key is a row of the listing.
    bool listsKey(std::uint64_t key) const { return !stale_ && rowOfKey_.contains(key); }
    // The tree's structure changed: the rows may no longer be its records.
    void markStale() { stale_ = true; }
    bool isStale() const { return stale_; }
    int currentRow() const { return currentRow_; }
    // The listed category's key; 0 when nothing is listed.
    std::uint64_t listedKey() const { return listedKey_; }
    void setCurrentRow(int n) { currentRow_ = n; }

    const QStringList& marks() const { return marks_; }
    QString mark(int n) const { return marks_.value(n - 1); }
    // A click on the mark of row n: an unchecked row with a display name becomes checked,
    // every other row unchecked. Nothing happens while no row is listed.
    void toggleMark(int n);
    // File paths of the checked rows, in row order.
    QStringList checkedFiles() const;
    // Whether the mark column shows images at all.
    bool showsMarks() const;

    // Status panel 1: "  PDF Total : n   PDF Listed : m".
    QString countsText(int recordTotal) const;

private:
    // Lists the records directly inside a category (-1: none).
    void fill(const Catalogue& catalogue, int category);

    std::vector<RecordRow> rows_;
    std::vector<std::uint64_t> rowKeys_;
    QHash<std::uint64_t, int> rowOfKey_;  // 0-based
    QStringList marks_;
    std::uint64_t listedKey_ = 0;  // 0: nothing listed
    bool stale_ = false;
    int currentRow_ = 1;
};
