#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

class SqlStatement;

// One row of the catalogue table as stored.
struct StoredRow {
    long long fileId = 0;
    long long parentId = 0;
    int rank = 1;
    bool category = false;
    bool commentAsHint = false;
    QString displayName, filePath, refFile, comment, hint, pwd;
};

// A table that cannot be read into the tree; the load reports it as a database error.
struct BadTable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads every row of a "SELECT * FROM QLData" statement that stands on its first row.
// Numbers must be stored as numbers (else BadTable); a missing or unknown Rank reads as
// Normal.
std::vector<StoredRow> ReadStoredRows(SqlStatement& statement, bool atEnd);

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
