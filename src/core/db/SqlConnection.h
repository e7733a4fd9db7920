#pragma once

#include <QString>

#include <memory>

struct sqlite3;
class PgConnection;
class ServerLogin;

// One open SQLite database, or the page text of a shared catalogue on its server; closed
// when destroyed. Statements are written for SQLite and run on either. Calls throw
// SqlError (PgError on the server).
class SqlConnection {
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens an existing file (create = false) or creates it.
    void open(const QString& file, bool create = false);
    // Connects to the full-text indexes on the shared catalogue's server, whose tables are
    // made or upgraded first.
    void openServer(ServerLogin& login);
    void close();
    // False too when the server's connection was lost: opening again reconnects.
    bool isOpen() const;
    bool onServer() const { return server_ != nullptr; }
    PgConnection& server() { return *server_; }
    QString file() const { return file_; }

    // Runs statements without parameters (schema, pragmas).
    void exec(const QString& sql);
    // Starts a transaction. On the server it waits for other programs' changes of the page
    // text to end, so that builds from many programs never mix one file's pages.
    void begin();
    // A single integer from a query without parameters.
    long long scalar(const QString& sql);
    // Attaches another database file under a schema name.
    void attach(const QString& file, const QString& schema);

    // Copies the whole main database into a new file with SQLite's online backup,
    // consistent even while other connections use it.
    void copyTo(const QString& file);

    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(int code) const;

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<PgConnection> server_;
    QString file_;
};
