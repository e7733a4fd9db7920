/*
 * Moves catalogue rows between the QLData table and StoredRow values in both directions. Loading
 * reads every row with ReadStoredRows, then ValidateStoredRows measures how many leading rows form
 * a valid tree, and ArrangeStoredRows uses that count to produce a parent-first order. Saving
 * numbers the catalogue's nodes with StoredRowsOf and writes them with InsertStoredRows.
 */
#include "StoredRows.h"

#include "SqlStatement.h"
#include "core/Catalogue.h"
#include "core/RecordColumn.h"

int StoredRank(std::optional<long long> rank)
{
    // Only 0, 1 and 2 are kept as they are; 5, -1 or a missing rank all give 1.
    return rank && *rank >= 0 && *rank <= 2 ? static_cast<int>(*rank) : 1;
}

std::vector<StoredRow> ReadStoredRows(SqlStatement& s, bool atEnd)
{
    // Columns are found by name, so the table's column order does not matter; a missing column
    // throws from columnIndex.
    const auto column = [&s](const char* name) { return s.columnIndex(QString::fromLatin1(name)); };
    const int cFileId = column("FileID"), cFlag = column("CatelogFlg"), cHint = column("CommentAsHint"),
              cParent = column("ParentID"), cName = column("DisplayName"), cPath = column("FilePath"),
              cRef = column("RefFile"), cComment = column("Comment"), cRank = column("Rank"),
              cHintText = column("Hint"), cPwd = column("Pwd");
    const std::pair<int, const char*> numbers[] = {
        {cFileId, "FileID"}, {cParent, "ParentID"}, {cFlag, "CatelogFlg"}, {cHint, "CommentAsHint"}};
    std::vector<StoredRow> rows;
    // The statement already stands on its first row, so each step comes after a row is read; atEnd
    // true yields no rows.
    for (bool more = !atEnd; more; more = s.step()) {
        for (const auto& [number, name] : numbers)
            if (!s.isInteger(number))
                throw BadTable(QStringLiteral("the row after FileID %1 holds \"%2\" as its %3, which is no number")
                                   .arg(rows.empty() ? 0 : rows.back().fileId)
                                   .arg(s.text(number), QLatin1String(name))
                                   .toStdString());
        StoredRow r;
        r.fileId = s.integer(cFileId);
        r.parentId = s.integer(cParent);
        r.category = s.integer(cFlag) != 0;
        r.commentAsHint = s.integer(cHint) != 0;
        // Rank is not one of the checked numbers: text or a real in it reads as Normal.
        r.rank = StoredRank(s.isInteger(cRank) ? std::optional(s.integer(cRank)) : std::nullopt);
        r.displayName = s.text(cName);
        r.filePath = s.text(cPath);
        r.refFile = s.text(cRef);
        r.comment = s.text(cComment);
        r.hint = s.text(cHintText);
        r.pwd = s.text(cPwd);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<StoredRow> StoredRowsOf(const Catalogue& catalogue)
{
    std::vector<StoredRow> rows(static_cast<size_t>(catalogue.size()));
    for (int k = 0; k < catalogue.size(); ++k) {
        const NodeData& data = catalogue.data(k);
        const RecordRow& row = catalogue.row(k);
        const int parent = catalogue.parentOf(k);
        StoredRow& r = rows[static_cast<size_t>(k)];
        // FileIDs follow node order. Node k becomes k + 1, and a parent index p becomes ParentID p
        // + 1, with -1 becoming 0.
        r.fileId = k + 1;
        r.category = data.IsCategory;
        r.commentAsHint = data.CommentAsHint;
        r.level = catalogue.level(k);
        r.parentId = parent < 0 ? 0 : parent + 1;
        r.displayName = row[RecordColumn::DisplayName];
        if (!r.category) {
            r.filePath = row[RecordColumn::FilePath];
            r.refFile = row[RecordColumn::RefFile];
        }
        r.comment = row[RecordColumn::Comment];
        r.rank = RankOfText(row[RecordColumn::Importance]);
        r.hint = row[RecordColumn::Hint];
        // A record stores a single space as its password.
        r.pwd = r.category ? data.Pwd : QStringLiteral(" ");
    }
    return rows;
}

void InsertStoredRows(SqlConnection& db, const std::vector<StoredRow>& rows, const std::function<void(size_t)>& stored)
{
    SqlStatement insert(
        db, QStringLiteral("INSERT INTO QLData VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const StoredRow& r = rows[i];
        // The twelve values follow the table's column order; booleans go through bind, so true is
        // stored as -1 on SQLite.
        insert.bindAll({r.fileId, r.category, r.commentAsHint, r.level, r.parentId, r.displayName, r.filePath,
                        r.refFile, r.comment, r.rank, r.hint, r.pwd});
        insert.execute();
        // reset clears the bindings, so each row binds all twelve values afresh; stored(i) then
        // reports progress.
        insert.reset();
        stored(i);
    }
}

TableCheck ValidateStoredRows(const std::vector<StoredRow>& rows)
{
    const auto n = static_cast<long long>(rows.size());
    // Indexed by FileID, 1 ... n, so the range checks below must pass before any indexing.
    std::vector<char> seen(rows.size() + 1, 0);  // by FileID: read already
    for (size_t i = 0; i < rows.size(); ++i) {
        const StoredRow& r = rows[i];
        const auto bad = [&](const QString& why) {
            return TableCheck{static_cast<int>(i), QStringLiteral("FileID %1: %2").arg(r.fileId).arg(why)};
        };
        if (r.fileId < 1 || r.fileId > n)
            return bad(QStringLiteral("the FileID lies outside 1 ... %1").arg(n));
        if (r.parentId < 0 || r.parentId > n)
            return bad(QStringLiteral("its ParentID %1 lies outside 0 ... %2").arg(r.parentId).arg(n));
        // A parent must appear earlier in the table. Example: with n = 3, FileID 1 with parent 0
        // passes, then FileID 2 with parent 3 fails, so goodRows is 1.
        if (r.parentId >= 1 && !seen[static_cast<size_t>(r.parentId)])
            return bad(QStringLiteral("its parent %1 comes after it").arg(r.parentId));
        // A repeated FileID passes; its entry is simply set again.
        seen[static_cast<size_t>(r.fileId)] = 1;
    }
    return {static_cast<int>(rows.size()), {}};
}

RowTree ArrangeStoredRows(const std::vector<StoredRow>& rows, int goodRows)
{
    const auto count = static_cast<size_t>(goodRows);
    RowTree tree;
    tree.parentRow.assign(count, -1);
    // Validated parents came earlier, so each lookup finds a row; with a repeated FileID, the
    // child hangs under the latest row carrying it.
    std::vector<int> rowOfId(rows.size() + 1, -1);  // the latest row of each FileID so far
    std::vector<std::vector<int>> children(count);
    std::vector<int> roots;
    for (size_t i = 0; i < count; ++i) {
        const StoredRow& r = rows[i];
        const int parent = r.parentId >= 1 ? rowOfId[static_cast<size_t>(r.parentId)] : -1;
        tree.parentRow[i] = parent;
        (parent >= 0 ? children[static_cast<size_t>(parent)] : roots).push_back(static_cast<int>(i));
        rowOfId[static_cast<size_t>(r.fileId)] = static_cast<int>(i);
    }
    tree.order.reserve(count);
    // A stack walk in preorder; children are pushed in reverse so the first in table order is
    // popped first. Example: roots 0 and 3, with row 0 having children 1 and 2. pending goes
    // [3,0], then [3,2,1], and order becomes 0, 1, 2, 3.
    std::vector<int> pending(roots.rbegin(), roots.rend());
    while (!pending.empty()) {
        const int row = pending.back();
        pending.pop_back();
        tree.order.push_back(row);
        const std::vector<int>& below = children[static_cast<size_t>(row)];
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
    return tree;
}
