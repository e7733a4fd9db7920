#include "DetailsListing.h"

namespace {

const RecordRow kBlankRow;

}  // namespace

const RecordRow& DetailsListing::row(int n) const
{
    return n >= 1 && n <= static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(n - 1)] : kBlankRow;
}

int DetailsListing::rowId(int n) const
{
    return n >= 1 && n <= static_cast<int>(rowIds_.size()) ? rowIds_[static_cast<size_t>(n - 1)] : -1;
}

DetailsListing::Outcome DetailsListing::list(const Catalogue& catalogue, int node, BusyFlag& busy)
{
    if (busy.isRaised())
        return Outcome::Ignored;
    const auto listing = busy.raise();

    const bool hasNode = catalogue.isValidIndex(node);
    if (hasNode) {
        const int id = catalogue.RowOfNode(node);
        if (id == listedCategory_ && !row(1)[RecordColumn::FilePath].trimmed().isEmpty())
            return Outcome::Unchanged;
        if (!catalogue.isCategory(node)) {
            for (int n = 1; n <= static_cast<int>(rowIds_.size()); ++n) {
                if (rowIds_[static_cast<size_t>(n - 1)] == id) {
                    currentRow_ = n;
                    return Outcome::RowSelected;
                }
            }
            return Outcome::Ignored;
        }
    }

    rows_.clear();
    rowIds_.assign(1, -1);
    marks_.clear();
    currentRow_ = 1;
    const int first = hasNode ? node + 1 : 0;
    const int end = hasNode ? catalogue.subtreeEnd(node) : 0;
    if (hasNode && first < end && !catalogue.data(node).Locked) {
        rowIds_.clear();
        for (int i = first; i < end; ++i) {
            if (catalogue.isCategory(i) || catalogue.parentOf(i) != node)
                continue;
            rows_.push_back(catalogue.row(i));
            rowIds_.push_back(catalogue.RowOfNode(i));
            marks_ << QStringLiteral("X");
        }
        if (rowIds_.empty())
            rowIds_.assign(1, -1);
    }
    if (hasNode)
        listedCategory_ = catalogue.RowOfNode(node);
    return Outcome::Listed;
}

bool DetailsListing::showsMarks() const
{
    return !row(1)[RecordColumn::DisplayName].trimmed().isEmpty() && !marks_.isEmpty();
}

void DetailsListing::toggleMark(int n)
{
    if (marks_.isEmpty() || n < 1 || n > marks_.size())
        return;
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
    if (listed < 2)
        listed = row(1)[RecordColumn::FileId].trimmed().isEmpty() ? 0 : 1;
    return QStringLiteral("  PDF Total : %1   PDF Listed : %2").arg(recordTotal).arg(listed);
}
