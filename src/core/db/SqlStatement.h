#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3_stmt;
class SqlConnection;

// A prepared statement with bound parameters. Values are always bound, never pasted
// into the statement text. On a server connection its SQLite placeholders (?, ?N) become
// the server's ($N), and the statement runs at the first step.
class SqlStatement {
public:
    SqlStatement(SqlConnection& connection, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Binds values in order (1-based positions); strings as text, bool/int as integers,
    // byte arrays as blobs.
    void bindAll(const QVariantList& values);
    void bind(int position, const QVariant& value);
    // Steps once: true while a row is available.
    bool step();
    // Runs to completion (for statements that change data).
    void execute();
    void reset();

    int columnCount() const;
    int columnIndex(const QString& name) const;
    bool isNull(int column) const;
    // True when the value is stored as an integer (not text, a real or NULL).
    bool isInteger(int column) const;
    long long integer(int column) const;
    QString text(int column) const;
    // The text as stored, valid until the next step.
    QByteArrayView utf8(int column) const;
    // A blob's bytes, valid until the next step.
    QByteArrayView blob(int column) const;
    QVariant value(int column) const;

private:
    struct OnServer;

    SqlConnection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
    std::unique_ptr<OnServer> server_;
};

// A statement written for SQLite with the server's placeholders, numbered as SQLite
// numbers them: "?N" as "$N", and a bare "?" one past the largest number before it.
// Quoted texts and names and "--" comments are left alone.
QByteArray ServerPlaceholders(const QString& sql);
