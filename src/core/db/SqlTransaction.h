#pragma once

#include "SqlConnection.h"

// Everything between construction and commit() happens at once or not at all; leaving
// the scope without commit() rolls back.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection)
    {
        connection_.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~SqlTransaction()
    {
        if (!done_) {
            try {
                connection_.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // The connection is broken; SQLite rolls back on close or at the next open.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit()
    {
        connection_.exec(QStringLiteral("COMMIT"));
        done_ = true;
    }

private:
    SqlConnection& connection_;
    bool done_ = false;
};
