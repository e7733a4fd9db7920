#pragma once

#include "core/db/SqlStatement.h"

#include <QString>

class SqlConnection;

// Stores pages in PDFIdx_S, prepared once for many. On a server each page also carries its
// text folded as searches fold it, which the server's keyword index is built on.
class PageInsert {
public:
    explicit PageInsert(SqlConnection& db);
    void add(const QString& index, const QString& file, int page, const QString& text);

private:
    bool folded_;
    SqlStatement insert_;
};
