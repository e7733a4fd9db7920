/*
 * Wraps one SQL statement over either a local SQLite handle or a server connection, chosen once in
 * the constructor by connection.onServer(). On SQLite every call goes straight to the prepared
 * sqlite3_stmt. On the server, ServerPlaceholders rewrites the text, OnServer gathers the bound
 * values, and the whole result is fetched at the first step and then walked row by row. The usual
 * order is: bind, step until it returns false, read columns only while step returned true, then
 * reset before binding again.
 */
#include "SqlStatement.h"

#include "PgConnection.h"
#include "SqlConnection.h"
#include "SqlError.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

// Walks the UTF-8 bytes once, copying everything and rewriting only the placeholders that sit
// outside quotes and comments. Example: "SELECT ?, ?3, ?" gives "SELECT $1, $3, $4". The first
// bare ? follows largest 0, ?3 raises largest to 3, and the last ? takes 4.
QByteArray ServerPlaceholders(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 16);
    int largest = 0;  // a bare "?" takes the number after the largest so far
    char quote = 0;   // the quote of the text or name being read
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (quote) {
            // A doubled quote inside a text closes it and reopens it at once, so 'it''s' stays one
            // quoted run.
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '-' && utf8.mid(i, 2) == "--") {
            const qsizetype end = utf8.indexOf('\n', i);
            const qsizetype stop = end < 0 ? utf8.size() : end;
            // Copies the comment up to, but not including, the newline; setting i to stop - 1 lets
            // the loop's increment land on the newline, which is then copied as ordinary text.
            out += utf8.mid(i, stop - i);
            i = stop - 1;
            continue;
        } else if (c == '?') {
            qsizetype digits = i + 1;
            while (digits < utf8.size() && utf8.at(digits) >= '0' && utf8.at(digits) <= '9')
                ++digits;
            // The bytes were checked to be 0-9, so toInt reads them; a ? with no digits takes
            // largest + 1.
            const int number = digits > i + 1 ? utf8.mid(i + 1, digits - i - 1).toInt() : largest + 1;
            largest = std::max(largest, number);
            out += '$' + QByteArray::number(number);
            i = digits - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// A statement on the server: its values, then the rows it gave.
struct SqlStatement::OnServer {
    QByteArray sql;
    QVariantList values;
    std::optional<PgResult> result;
    // Stays -1 before the first step; step advances it and compares it with the row count.
    int row = -1;

    // Guards every column read: it throws until step has produced a row, and again once step has
    // passed the last row.
    const PgResult& rows() const
    {
        if (!result || row < 0 || row >= result->rows())
            throw SqlError(SQLITE_MISUSE, "no row to read");
        return *result;
    }
};

SqlStatement::SqlStatement(SqlConnection& connection, const QString& sql) : connection_(connection)
{
    if (!connection.isOpen())
        throw SqlError(SQLITE_MISUSE, "database is not open");
    // A server statement is not sent anywhere here, so errors in its text only appear at the first
    // step.
    if (connection.onServer()) {
        server_ = std::make_unique<OnServer>();
        server_->sql = ServerPlaceholders(sql);
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in the text is compiled, because the tail pointer is ignored.
    const int rc =
        sqlite3_prepare_v2(connection.handle(), utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        connection.fail(rc);
}

SqlStatement::~SqlStatement()
{
    // On a server connection stmt_ stays null, and SQLite does nothing when finalizing a null
    // statement.
    sqlite3_finalize(stmt_);
}

void SqlStatement::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void SqlStatement::bind(int position, const QVariant& value)
{
    if (server_) {
        // Positions may come in any order; growing the list leaves any gaps as null QVariants.
        if (server_->values.size() < position)
            server_->values.resize(position);
        server_->values[position - 1] = value;
        return;
    }
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType: rc = sqlite3_bind_null(stmt_, position); break;
    case QMetaType::Bool:
        // Booleans keep the catalogue's convention: true is -1.
        rc = sqlite3_bind_int(stmt_, position, value.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt_, position, value.toLongLong()); break;
    case QMetaType::Double: rc = sqlite3_bind_double(stmt_, position, value.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bytes is destroyed
        // at the end of this case.
        rc = sqlite3_bind_blob(stmt_, position, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    // Strings, and every other type not listed above, are bound as their toString text.
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt_, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    }
    if (rc != SQLITE_OK)
        connection_.fail(rc);
}

bool SqlStatement::step()
{
    if (server_) {
        if (!server_->result) {
            // The statement runs once, with every value bound so far, the first time step is
            // called after construction or after reset.
            server_->result.emplace(connection_.server().exec(server_->sql.constData(), server_->values));
            server_->row = -1;
        }
        // Each later call moves to the next fetched row; when there are no rows, the first call
        // returns false.
        return ++server_->row < server_->result->rows();
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    connection_.fail(rc);
}

void SqlStatement::execute()
{
    while (step()) {}
}

void SqlStatement::reset()
{
    if (server_) {
        // Dropping the result makes the next step run the statement again. The values are cleared
        // too, so they must be bound again, as on SQLite, where clear_bindings sets them to NULL.
        server_->result.reset();
        server_->values.clear();
        return;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqlStatement::columnCount() const
{
    // Before the first step the server has no result, so the count is 0 and columnIndex finds no
    // column.
    if (server_)
        return server_->result ? server_->result->columns() : 0;
    return sqlite3_column_count(stmt_);
}

int SqlStatement::columnIndex(const QString& name) const
{
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        // The server keeps names in lower case.
        const QString stored =
            server_ ? server_->result->columnName(i) : QString::fromUtf8(sqlite3_column_name(stmt_, i));
        // Names compare without regard to case, so "FileID" matches "fileid".
        if (name.compare(stored, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw SqlError(SQLITE_ERROR, "no such column: " + name.toStdString());
}

bool SqlStatement::isNull(int column) const
{
    if (server_)
        return server_->rows().isNull(server_->row, column);
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool SqlStatement::isInteger(int column) const
{
    // The server gives one kind for a whole column, so a NULL cell has to be ruled out separately.
    if (server_)
        return !isNull(column) && server_->rows().kind(column) == PgResult::Kind::Integer;
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

long long SqlStatement::integer(int column) const
{
    // NULL reads as 0, as sqlite3_column_int64 also returns.
    if (server_)
        return isNull(column) ? 0 : server_->rows().integer(server_->row, column);
    return sqlite3_column_int64(stmt_, column);
}

QString SqlStatement::text(int column) const
{
    return QString::fromUtf8(utf8(column));
}

QByteArrayView SqlStatement::utf8(int column) const
{
    if (server_)
        return server_->rows().bytes(server_->row, column);
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // SQLite returns a null pointer for NULL, which becomes an empty view.
    return data ? QByteArrayView(data, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

QByteArrayView SqlStatement::blob(int column) const
{
    if (server_)
        throw SqlError(SQLITE_MISUSE, "the server keeps no blobs");
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return data ? QByteArrayView(data, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

QVariant SqlStatement::value(int column) const
{
    if (server_) {
        if (isNull(column))
            return {};
        switch (server_->rows().kind(column)) {
        case PgResult::Kind::Integer: return QVariant(integer(column));
        // Real values are parsed from the server's text form.
        case PgResult::Kind::Real: return QVariant(text(column).toDouble());
        case PgResult::Kind::Other: return text(column);
        }
    }
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_NULL: return {};
    // Text and blobs both come back here as a QString.
    default: return text(column);
    }
}
