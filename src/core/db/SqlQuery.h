#pragma once

#include "SqlStatement.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class AppPaths;
class ServerLogin;
class SqlConnection;
class Ui;

// The query object of a connection: holds the statement last run through ExecSql and,
// for a SELECT, its current row.
class SqlQuery {
public:
    // With a server login, the full-text indexes are those of the shared catalogue's server.
    SqlQuery(SqlConnection& connection, const AppPaths& paths, std::shared_ptr<ServerLogin> server = {});

    SqlConnection& connection() { return connection_; }
    bool onServer() const { return server_ != nullptr; }
    // Opens the connection to the catalogue file, or the server, when it is closed.
    void ensureOpen();
    void close() { statement_.reset(); }
    // True once the page-text file had to be replaced by a fresh one on opening.
    bool pageTextRenewed() const { return pageTextRenewed_; }
    // True once an older page-text file had its keyword index made again on opening.
    bool pageTextRefolded() const { return pageTextRefolded_; }
    // Whether opening may set a damaged page-text file aside: only the home's writer does.
    void setMayRepair(bool mayRepair) { mayRepair_ = mayRepair; }

    // Row access after a SELECT.
    bool atEnd() const { return atEnd_; }
    void next();
    QString text(const QString& column) const;
    long long integer(const QString& column) const;
    // The open statement, for readers that resolve their columns once.
    SqlStatement& statement() { return *statement_; }

    // Prepares a statement with values bound; for ExecSql.
    void run(const QString& sql, bool select, const QVariantList& values);

private:
    SqlConnection& connection_;
    const AppPaths& paths_;
    std::shared_ptr<ServerLogin> server_;
    std::unique_ptr<SqlStatement> statement_;
    bool atEnd_ = true;
    bool pageTextRenewed_ = false;
    bool pageTextRefolded_ = false;
    bool mayRepair_ = false;
};

// Message 0, then the failure's reason in plain words.
void ShowDatabaseError(Ui& ui, const std::exception& error);
// For a full-text operation: damage found in the page-text file is message 102 (the file
// is set aside at the writer's next start), anything else as above.
void ShowFullTextError(Ui& ui, const std::exception& error, SqlConnection& connection);

// What `read` reads through the query's connection, opened first; nothing (the failure
// shown as ShowFullTextError shows it) when the database fails.
template <typename Read>
auto ReadFullText(SqlQuery& query, Ui& ui, const Read& read) -> std::optional<decltype(read(query.connection()))>
{
    try {
        query.ensureOpen();
        return read(query.connection());
    } catch (const std::exception& error) {
        ShowFullTextError(ui, error, query.connection());
        return std::nullopt;
    }
}

// Runs one statement: kind "SELECT" opens the query on its first row; "UPDATE",
// "DELETE" and "INSERT" execute it; any other kind does nothing. Values are bound in
// order. Any error shows message 0 and gives -1; success gives 0.
int ExecSql(SqlQuery& query, const QString& sql, const QString& kind, const QVariantList& values, Ui& ui);

// Opens a dialog's own connection to the catalogue file: message 1 and false when the
// file does not exist.
bool OpenDialogConnection(SqlQuery& query, const AppPaths& paths, Ui& ui);
