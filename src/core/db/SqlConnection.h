#pragma once

#include <QString>

struct sqlite3;

// One open SQLite database; closed when destroyed. Calls throw SqlError.
class SqlConnection {
public:
    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens an existing file (create = false) or creates it.
    void open(const QString& file, bool create = false);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString file() const { return file_; }

    // Runs statements without parameters (schema, pragmas).
    void exec(const QString& sql);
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
    QString file_;
};
