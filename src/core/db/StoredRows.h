#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class Catalogue;
class SqlConnection;
class SqlStatement;

// One row of the catalogue table as stored.
struct StoredRow {
    long long fileId = 0;
    long long parentId = 0;
    int rank = 1;
    int level = 0;
    bool category = false;
    bool commentAsHint = false;
    QString displayName, filePath, refFile, comment, hint, pwd;
};

// A table that cannot be read into the tree; the load reports it as a database error.
struct BadTable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stored Rank as the tree takes it: a missing (nullopt) or unknown one reads as Normal.
int StoredRank(std::optional<long long> rank);

// Reads every row of a "SELECT * FROM QLData" statement that stands on its first row.
// Numbers must be stored as numbers (else BadTable); a missing or unknown Rank reads as
// Normal.
std::vector<StoredRow> ReadStoredRows(SqlStatement& statement, bool atEnd);

// The rows that store the catalogue: node k is FileID k + 1, its parent's FileID its
// ParentID (0 at the top level); a category stores no file, a record no password.
std::vector<StoredRow> StoredRowsOf(const Catalogue& catalogue);
// Inserts rows into the catalogue table of a SQLite file, calling `stored` after each
// (with its index). Throws SqlError.
void InsertStoredRows(SqlConnection& db, const std::vector<StoredRow>& rows, const std::function<void(size_t)>& stored);

// How far the rows build a tree: every FileID within 1 ... N, every ParentID within
// 0 ... N and naming a category that came before. `goodRows` is the number of rows before
// the first that breaks a rule (all of them when none does), `fault` says what is wrong.
struct TableCheck {
    int goodRows = 0;
    QString fault;
};
TableCheck ValidateStoredRows(const std::vector<StoredRow>& rows);

// The first `goodRows` rows in the order of the tree they make: a row after its parent,
// children in table order. `parentRow` gives the row each hangs under, -1 for the top
// level. Linear however the rows are ordered.
struct RowTree {
    std::vector<int> order;
    std::vector<int> parentRow;
};
RowTree ArrangeStoredRows(const std::vector<StoredRow>& rows, int goodRows);
