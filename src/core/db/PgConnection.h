#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct pg_conn;
struct pg_result;

// A failed call to the database server, with the server's own words. `lost` when the
// connection itself is gone (the server stopped, the network dropped).
class PgError : public std::runtime_error {
public:
    PgError(const std::string& message, bool lost, bool passwordRefused = false, QByteArray state = {})
        : std::runtime_error(message), lost_(lost), passwordRefused_(passwordRefused), state_(std::move(state))
    {
    }
    bool connectionLost() const { return lost_; }
    // The server refused the password given.
    bool passwordRefused() const { return passwordRefused_; }
    // The server refused the values given (malformed, or beyond a limit of its own), not
    // the statement or the connection: others go on.
    bool valuesRefused() const { return state_.startsWith("22") || state_.startsWith("54"); }

private:
    bool lost_;
    bool passwordRefused_;
    QByteArray state_;  // the server's SQLSTATE
};

// The rows a statement gave, as text.
class PgResult {
public:
    explicit PgResult(pg_result* result);
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int rows() const;
    int columns() const;
    QString columnName(int column) const;
    // The column's type, as far as reading it needs.
    enum class Kind { Integer, Real, Other };
    Kind kind(int column) const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    // The value's UTF-8 text, valid while the result lives.
    QByteArrayView bytes(int row, int column) const;
    long long integer(int row, int column) const;

private:
    pg_result* result_;
};

// One connection to a PostgreSQL server; closed when destroyed. Values are always bound,
// never pasted into a statement. Calls throw PgError.
class PgConnection {
public:
    // What to ask when the server wants a password that ~/.pgpass does not give; nothing
    // when the person gave none.
    using PasswordSource = std::function<std::optional<QString>()>;

    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects to a "postgresql://user@host/database" address, naming this program to
    // the server (others see the name when it holds a lock).
    void open(const QString& address, const QString& programName, const PasswordSource& askPassword);
    void close();
    bool isOpen() const;

    // Runs one statement with its values bound in order ($1, $2, ...): strings as text,
    // numbers as their text, flags as the catalogue stores them (-1, 0), a null QVariant as NULL.
    PgResult exec(const char* sql, const QVariantList& values = {});
    // Runs "COPY ... FROM STDIN" with `data` in COPY's text format.
    void copyIn(const char* sql, const QByteArray& data);

private:
    // The result when the statement succeeded; else throws with the server's words.
    PgResult checked(pg_result* result) const;
    [[noreturn]] void fail(const QString& what) const;

    pg_conn* conn_ = nullptr;
};

// A value as a field of COPY's text format: tabs, line ends and backslashes escaped.
void AppendCopyField(QByteArray& line, const QString& value);

// Checks an address given for the shared catalogue: it must be a postgresql:// address
// and carry no password (a password belongs in ~/.pgpass, never on a command line or in
// the settings). The reason it is refused, or empty.
QString CheckServerAddress(const QString& address);
// Whether the address sets the search path itself (options=-csearch_path=...).
bool AddressChoosesSchema(const QString& address);

// Everything between construction and commit() happens at once or not at all.
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& db, const char* begin = "BEGIN") : db_(db) { db_.exec(begin); }
    ~PgTransaction()
    {
        if (done_)
            return;
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
            // The connection is gone; the server rolls back on its own.
        }
    }
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;

    void commit()
    {
        db_.exec("COMMIT");
        done_ = true;
    }

private:
    PgConnection& db_;
    bool done_ = false;
};
