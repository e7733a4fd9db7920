#pragma once

#include "SqlConnection.h"

// Everything between construction and commit() happens at once or not at all; leaving
// the scope without commit() rolls back. The transaction is deferred, so only the files
// it writes take part: a catalogue save never spans the attached page-text file (a
// transaction over two files leaves a super-journal behind when it is interrupted).
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection) { connection_.begin(); }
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
