#pragma once

#include <QString>

#include <optional>
#include <vector>

class Catalogue;
class SqlQuery;
class Ui;

// One row of the index manager's list.
struct IndexSummary {
    QString name;
    QString fileCount;
    QString created;
    QString lastBuilt;
    QString status;  // "n PDFs available" as the items expand now, or "Unavailable"
};

// Every index in name order with its status; nothing when the database fails (message 0).
std::optional<std::vector<IndexSummary>> ListIndexes(SqlQuery& query, const Catalogue& catalogue, Ui& ui);
QString IndexStatus(qsizetype availableFiles);

enum class IndexChange { Done, Declined, Failed };

// Asks message 14, then removes the index's pages, its items and its master row. The
// pages go first and alone (they live in the page-text file): when that fails, the index
// is still whole.
[[nodiscard]] IndexChange DeleteIndex(SqlQuery& query, const QString& name, Ui& ui);

// Asks message 57, then removes the pages of every file that is no longer a valid PDF,
// from every index, and the indexes left without any page; the keyword index is then
// merged for speed. Stops at the first failing statement (message 0).
[[nodiscard]] IndexChange OptimizeIndexes(SqlQuery& query, Ui& ui);
