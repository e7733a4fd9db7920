/*
 * Runs the catalogue's queries through one SqlConnection, opened lazily: on the server when a
 * login is given, otherwise on the catalogue file, whose schema is prepared and whose page-text
 * repairs are kept in flags. ExecSql and OpenDialogConnection turn failures into messages instead
 * of exceptions.
 */
#include "SqlQuery.h"

#include "CatalogueSchema.h"
#include "DatabaseFiles.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "core/AppPaths.h"
#include "core/Ui.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

#include <sqlite3.h>

SqlQuery::SqlQuery(SqlConnection& connection, const AppPaths& paths, std::shared_ptr<ServerLogin> server)
    : connection_(connection), paths_(paths), server_(std::move(server))
{
}

void SqlQuery::ensureOpen()
{
    // A lost server connection reports closed, so the next call reconnects.
    if (connection_.isOpen())
        return;
    if (server_) {
        connection_.openServer(*server_);
        return;
    }
    // Checked first because open is called without create: a missing file is reported, not made.
    if (!QFileInfo::exists(paths_.databaseFile()))
        throw SqlError(14, "the catalogue database does not exist");
    connection_.open(paths_.databaseFile());
    // A failed preparation closes the file again, so the next call starts over instead of using a
    // half-prepared connection.
    try {
        const CatalogueSchema::PageText pageText = CatalogueSchema::prepare(connection_, paths_, false, mayRepair_);
        // The flags only turn on: a later clean open never clears an earlier renewal or refold.
        pageTextRenewed_ = pageTextRenewed_ || pageText == CatalogueSchema::PageText::Renewed;
        pageTextRefolded_ = pageTextRefolded_ || pageText == CatalogueSchema::PageText::Refolded;
    } catch (...) {
        connection_.close();
        throw;
    }
}

void SqlQuery::run(const QString& sql, bool select, const QVariantList& values)
{
    // The old statement goes first and atEnd_ stays true if opening or preparing throws, so reads
    // after a failure see no row.
    statement_.reset();
    atEnd_ = true;
    ensureOpen();
    statement_ = std::make_unique<SqlStatement>(connection_, sql);
    statement_->bindAll(values);
    // A SELECT is stepped to its first row now; atEnd_ is true when it has none.
    if (select)
        atEnd_ = !statement_->step();
    else
        statement_->execute();
}

void SqlQuery::next()
{
    if (statement_ && !atEnd_)
        atEnd_ = !statement_->step();
}

QString SqlQuery::text(const QString& column) const
{
    return statement_->text(statement_->columnIndex(column));
}

long long SqlQuery::integer(const QString& column) const
{
    return statement_->integer(statement_->columnIndex(column));
}

void ShowDatabaseError(Ui& ui, const std::exception& error)
{
    ui.showMessage(Msg::DatabaseError);
    ui.reason(DatabaseFiles::describe(error));
}

void ShowFullTextError(Ui& ui, const std::exception& error, SqlConnection& connection)
{
    const auto* sql = dynamic_cast<const SqlError*>(&error);
    // Extended codes keep the primary code in their low byte; errors that are not SqlError get 0
    // and never match.
    const int code = sql ? sql->code() & 0xff : 0;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        // An empty file name means the damage is not in the page text, which falls through to the
        // plain database error.
        try {
            const QString file = CatalogueSchema::damagedPageText(connection);
            if (!file.isEmpty()) {
                ui.showMessage(Msg::PageTextDamaged);
                ui.reason(file + QStringLiteral(": ") + DatabaseFiles::describe(error));
                return;
            }
        } catch (const std::exception&) {
            // Not even the check runs: said as a database error below.
        }
    }
    ShowDatabaseError(ui, error);
}

int ExecSql(SqlQuery& query, const QString& sql, const QString& kind, const QVariantList& values, Ui& ui)
{
    query.close();
    const bool select = kind == QLatin1String("SELECT");
    if (!select && kind != QLatin1String("UPDATE") && kind != QLatin1String("DELETE")
        && kind != QLatin1String("INSERT"))
        return 0;
    try {
        query.run(sql, select, values);
        return 0;
    } catch (const std::exception& error) {
        ShowDatabaseError(ui, error);
        return -1;
    }
}

bool OpenDialogConnection(SqlQuery& query, const AppPaths& paths, Ui& ui)
{
    if (!query.onServer() && !QFileInfo::exists(paths.databaseFile())) {
        ui.showMessage(Msg::DatabaseMissing);
        return false;
    }
    // A file this user may not read is no damaged file: nothing is to be restored.
    if (!query.onServer() && ::access(QFile::encodeName(paths.databaseFile()).constData(), R_OK) != 0
        && errno == EACCES) {
        ui.showMessage(Msg::CatalogueNotReadable);
        ui.reason(paths.databaseFile());
        return false;
    }
    try {
        query.ensureOpen();
        return true;
    } catch (const std::exception& error) {
        ShowDatabaseError(ui, error);
        return false;
    }
}
