/*
 * The details grid's rows are kept as copies of one category's records, with parallel lists of
 * their keys and marks and a hash from key to row index. list() chooses between selecting a row,
 * keeping the listing, and refilling it through fill(); updateRow() refreshes one copy in place.
 */
#include "DetailsListing.h"

#include <algorithm>

namespace {

const RecordRow kBlankRow;

}  // namespace

const RecordRow& DetailsListing::row(int n) const
{
    // Rows are 1-based: an n of 0 or past the end gets the shared blank row, so callers need no
    // range check.
    return n >= 1 && n <= static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(n - 1)] : kBlankRow;
}

int DetailsListing::rowNode(const Catalogue& catalogue, int n) const
{
    // Goes through the stored key, so a row whose record was deleted gives -1.
    return n >= 1 && n <= static_cast<int>(rowKeys_.size()) ? catalogue.indexOfKey(rowKeys_[static_cast<size_t>(n - 1)])
                                                            : -1;
}

int DetailsListing::listedCategory(const Catalogue& catalogue) const
{
    return listedKey_ ? catalogue.indexOfKey(listedKey_) : -1;
}

DetailsListing::Outcome DetailsListing::list(const Catalogue& catalogue, int node, BusyFlag& busy)
{
    if (busy.isRaised())
        return Outcome::Ignored;
    const auto listing = busy.raise();

    const bool hasNode = catalogue.isValidIndex(node);
    if (hasNode && !catalogue.isCategory(node)) {
        // A record: its row becomes current when its category is the one listed.
        const bool rebuilt = stale_;
        // A stale listing is refilled from the category listed before, found again by its key; if
        // that category is gone, the listing ends up empty.
        if (rebuilt)
            fill(catalogue, listedCategory(catalogue));
        const auto at = rowOfKey_.constFind(catalogue.node(node).key);
        if (at != rowOfKey_.cend())
            currentRow_ = *at + 1;
        if (rebuilt)
            return Outcome::Listed;
        return at != rowOfKey_.cend() ? Outcome::RowSelected : Outcome::Ignored;
    }
    // A listed category whose first row has no file path, such as an empty one, is always
    // refilled.
    if (hasNode && !stale_ && catalogue.node(node).key == listedKey_
        && !row(1)[RecordColumn::FilePath].trimmed().isEmpty())
        return Outcome::Unchanged;
    fill(catalogue, hasNode ? node : -1);
    return Outcome::Listed;
}

int DetailsListing::updateRow(const Catalogue& catalogue, int node)
{
    if (stale_ || !catalogue.isValidIndex(node))
        return 0;
    const auto at = rowOfKey_.constFind(catalogue.node(node).key);
    if (at == rowOfKey_.cend())
        return 0;
    rows_[static_cast<size_t>(*at)] = catalogue.row(node);
    return *at + 1;
}

void DetailsListing::fill(const Catalogue& catalogue, int category)
{
    rows_.clear();
    rowKeys_.clear();
    rowOfKey_.clear();
    marks_.clear();
    currentRow_ = 1;
    stale_ = false;
    listedKey_ = category >= 0 ? catalogue.node(category).key : 0;
    // A locked category keeps its key as the listed one but shows no rows.
    if (category < 0 || catalogue.data(category).Locked)
        return;
    for (const int child : catalogue.childrenOf(category)) {
        if (catalogue.isCategory(child))
            continue;
        rows_.push_back(catalogue.row(child));
        rowOfKey_.insert(catalogue.node(child).key, static_cast<int>(rowKeys_.size()));
        rowKeys_.push_back(catalogue.node(child).key);
        marks_ << QStringLiteral("X");
    }
}

bool DetailsListing::showsMarks() const
{
    return !row(1)[RecordColumn::DisplayName].trimmed().isEmpty() && !marks_.isEmpty();
}

void DetailsListing::toggleMark(int n)
{
    if (marks_.isEmpty() || n < 1 || n > marks_.size())
        return;
    // A Y always goes back to X; an X becomes Y only on a row with a display name.
    const bool check = marks_.at(n - 1) == QLatin1String("X") && !row(n)[RecordColumn::DisplayName].trimmed().isEmpty();
    marks_[n - 1] = check ? QStringLiteral("Y") : QStringLiteral("X");
}

QStringList DetailsListing::checkedFiles() const
{
    QStringList files;
    for (int n = 1; n <= marks_.size(); ++n)
        if (marks_.at(n - 1) == QLatin1String("Y"))
            files << row(n)[RecordColumn::FilePath];
    return files;
}

QString DetailsListing::countsText(int recordTotal) const
{
    int listed = static_cast<int>(rows_.size());
    // With 0 or 1 rows, this counts 1 only when row 1 has a file id, so an empty listing shows 0.
    if (listed < 2)
        listed = row(1)[RecordColumn::FileId].trimmed().isEmpty() ? 0 : 1;
    return QStringLiteral("  PDF Total : %1   PDF Listed : %2").arg(recordTotal).arg(listed);
}
