/*
 * Wraps libpq for the shared catalogue. PgConnection opens one server connection, asking for a
 * password at most once. It runs statements with every value bound as text, and it streams COPY
 * data in chunks. checked() is the one place where a result is either accepted as a PgResult or
 * freed and turned into a PgError that records whether the connection was lost. PgResult owns one
 * libpq result and reads its cells as UTF-8 text. The free functions check an address for an
 * embedded password or a search_path option, and escape text for COPY's text format.
 */
#include "PgConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Takes ownership of the result; the destructor frees it.
PgResult::PgResult(pg_result* result) : result_(result) {}

PgResult::~PgResult()
{
    // A moved-from result holds null, which PQclear ignores, so only one owner ever frees a given
    // result.
    PQclear(result_);
}

PgResult::PgResult(PgResult&& other) noexcept : result_(other.result_)
{
    other.result_ = nullptr;
}

int PgResult::rows() const
{
    return PQntuples(result_);
}

int PgResult::columns() const
{
    return PQnfields(result_);
}

QString PgResult::columnName(int column) const
{
    return QString::fromUtf8(PQfname(result_, column));
}

// Any other type, text and bool among them, is Other, and the caller reads it as text.
PgResult::Kind PgResult::kind(int column) const
{
    // The built-in types' numbers (pg_type.dat): int8, int2, int4; float4, float8, numeric.
    switch (PQftype(result_, column)) {
    case 20:
    case 21:
    case 23: return Kind::Integer;
    case 700:
    case 701:
    case 1700: return Kind::Real;
    default: return Kind::Other;
    }
}

bool PgResult::isNull(int row, int column) const
{
    return PQgetisnull(result_, row, column) != 0;
}

QString PgResult::text(int row, int column) const
{
    return QString::fromUtf8(bytes(row, column));
}

// The view points into libpq's own buffer without copying. libpq gives an empty string for a NULL
// cell, so a NULL reads as empty.
QByteArrayView PgResult::bytes(int row, int column) const
{
    return {PQgetvalue(result_, row, column), PQgetlength(result_, row, column)};
}

long long PgResult::integer(int row, int column) const
{
    // The number is parsed from the cell's text without a copy. Text that is not an integer, such
    // as a NULL's empty string or "3.5", gives 0.
    return QByteArray::fromRawData(PQgetvalue(result_, row, column), PQgetlength(result_, row, column)).toLongLong();
}

PgConnection::~PgConnection()
{
    close();
}

void PgConnection::open(const QString& address, const QString& programName, const PasswordSource& askPassword)
{
    // Reopening first drops any connection this object already holds.
    close();
    const QByteArray url = address.toUtf8();
    // Truncated to 63 characters before the conversion to UTF-8.
    const QByteArray name = programName.left(63).toUtf8();  // the server keeps 63 bytes of it
    QByteArray password;
    // The loop runs at most twice: once without a password, then once more with a typed one.
    for (bool asked = false;; asked = true) {
        // The address's own settings override the timeout; the program's name overrides
        // the address's, and a password typed here its ~/.pgpass entry.
        std::vector<const char*> keys = {"connect_timeout", "dbname", "application_name", "client_encoding"};
        std::vector<const char*> values = {"10", url.constData(), name.constData(), "UTF8"};
        if (asked) {
            keys.push_back("password");
            values.push_back(password.constData());
        }
        // libpq reads both arrays up to a null key, so each array ends with a null pair.
        keys.push_back(nullptr);
        values.push_back(nullptr);
        conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
        if (PQstatus(conn_) == CONNECTION_OK)
            break;
        // Retries only after the first try, only when the server wanted a password, and only when
        // a source exists. If the source gives nothing, the code falls through to the error.
        if (!asked && PQconnectionNeedsPassword(conn_) && askPassword) {
            const std::optional<QString> typed = askPassword();
            if (typed) {
                password = typed->toUtf8();
                // The failed connection is discarded before the next attempt.
                PQfinish(conn_);
                conn_ = nullptr;
                continue;
            }
        }
        QString why = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        if (!asked && PQconnectionNeedsPassword(conn_))
            why = QStringLiteral("the server asks for a password: put it in ~/.pgpass, or type it when asked "
                                 "(--password-stdin on the command line)");
        // Only a refused password is forgotten: a server out of reach asks for none.
        const bool passwordRefused = asked && why.contains(QLatin1String("authentication failed"));
        // Leaves conn_ null, so isOpen() is false after the throw.
        close();
        throw PgError(QStringLiteral("cannot connect to the catalogue server: %1").arg(why).toStdString(), true,
                      passwordRefused);
    }
    // Overwrites the typed password's bytes once the connection is made.
    password.fill('\0');
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);  // "already exists, skipping" and the like
}

void PgConnection::close()
{
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
}

bool PgConnection::isOpen() const
{
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

PgResult PgConnection::exec(const char* sql, const QVariantList& values)
{
    // Marked as lost, so callers that reconnect on a lost connection do so here too.
    if (!conn_)
        throw PgError("the catalogue server is not connected", true);
    // params points into texts, so both must live until PQexecParams returns.
    std::vector<QByteArray> texts;
    std::vector<const char*> params;
    texts.reserve(static_cast<size_t>(values.size()));
    for (const QVariant& value : values) {
        if (value.isNull()) {
            params.push_back(nullptr);
            continue;
        }
        // Other values go as their text: a qint64 of 42 is sent as "42".
        texts.push_back(value.typeId() == QMetaType::Bool ? QByteArray(value.toBool() ? "-1" : "0")
                                                          : value.toString().toUtf8());
        params.push_back(texts.back().constData());
    }
    // With null types and formats, the server infers each parameter's type from the statement, and
    // both parameters and results travel as text.
    return checked(
        PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0));
}

void PgConnection::copyIn(const char* sql, const QByteArray& data)
{
    // checked() accepts PGRES_COPY_IN, so starting the COPY returns normally rather than throwing.
    PgResult started = exec(sql);
    static_cast<void>(started);
    // The data goes in chunks of 1 MiB, so each length fits in an int: 2.5 MiB is sent as 1, 1 and
    // 0.5 MiB.
    constexpr qsizetype chunk = 1 << 20;
    for (qsizetype at = 0; at < data.size(); at += chunk)
        if (PQputCopyData(conn_, data.constData() + at, static_cast<int>(std::min(chunk, data.size() - at))) != 1)
            fail(QStringLiteral("the rows could not be sent"));
    if (PQputCopyEnd(conn_, nullptr) != 1)
        fail(QStringLiteral("the rows could not be sent"));
    // The copy's own verdict comes as the next result.
    PgResult done = checked(PQgetResult(conn_));
    static_cast<void>(done);
    // Any further results are freed so that the connection is ready for its next command.
    while (PGresult* more = PQgetResult(conn_))
        PQclear(more);
}

PgResult PgConnection::checked(pg_result* result) const
{
    const ExecStatusType status = PQresultStatus(result);
    // Every other status throws, and the result is freed first.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN)
        return PgResult(result);
    // A null result, such as one where no result could be made, takes its message from the
    // connection.
    const QString why = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_)).trimmed();
    // The connection may read as sound just after the server went away: an error without
    // a state of the server's, or one of losing the connection (08...) or the server
    // shutting down (57P01-57P03), says so too.
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    const bool lost =
        PQstatus(conn_) != CONNECTION_OK || state.isEmpty() || state.startsWith("08") || state.startsWith("57P0");
    PQclear(result);
    throw PgError(QStringLiteral("the catalogue server refused: %1").arg(why).toStdString(), lost, false, state);
}

void PgConnection::fail(const QString& what) const
{
    // Lost when there is no connection or libpq no longer reports it sound.
    const bool lost = !conn_ || PQstatus(conn_) != CONNECTION_OK;
    const QString why = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
    throw PgError(QStringLiteral("%1: %2").arg(what, why).toStdString(), lost);
}

void AppendCopyField(QByteArray& line, const QString& value)
{
    // Works byte by byte over the UTF-8 text; multi-byte characters never match these ASCII bytes,
    // so they pass through unchanged. For example, "a<tab>b" becomes "a\tb", so it can no longer
    // split the field.
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

QString CheckServerAddress(const QString& address)
{
    if (!address.startsWith(QLatin1String("postgresql://")) && !address.startsWith(QLatin1String("postgres://")))
        return QStringLiteral("the address must begin with postgresql://");
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (!options) {
        // The address itself is not repeated: it may hold a secret.
        const QString why = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("it cannot be read");
        PQfreemem(error);
        return QStringLiteral("the address is not one the server understands: %1").arg(why);
    }
    bool secret = false;
    // Only a non-empty password or sslpassword value counts; an empty "password=" passes.
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        secret = secret
            || ((qstrcmp(o->keyword, "password") == 0 || qstrcmp(o->keyword, "sslpassword") == 0) && o->val && *o->val);
    PQconninfoFree(options);
    return secret ? QStringLiteral("the address holds a password: put it in ~/.pgpass (or type it when asked) "
                                   "instead, so that it is never seen in a command line or stored in the settings")
                  : QString();
}

bool AddressChoosesSchema(const QString& address)
{
    // An address that cannot be parsed gives no options, so the loop does not run and the result
    // is false.
    PQconninfoOption* options = PQconninfoParse(address.toUtf8().constData(), nullptr);
    bool chooses = false;
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        chooses = chooses || (qstrcmp(o->keyword, "options") == 0 && o->val && std::strstr(o->val, "search_path"));
    PQconninfoFree(options);
    return chooses;
}
