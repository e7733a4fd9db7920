#pragma once

#include "pdf/OcrLanguageData.h"

#include <QString>
#include <QStringList>

#include <optional>

class SqlConnection;
class SqlQuery;
class Ui;

// The languages an index reads scanned pages in (see OcrLanguageData.h). Empty: the index
// reads no scanned pages.

// The languages stored for an index; empty when it reads no scanned pages.
QString StoredOcrLanguages(SqlConnection& db, const QString& index);
// The same through the dialogs' query; nothing (shown as ShowFullTextError shows it) when
// the database fails.
std::optional<QString> LoadOcrLanguages(SqlQuery& query, const QString& index, Ui& ui);
// Replaces the index's languages (empty: none) inside the caller's transaction. When they
// change, the files with pages that had no text layer are read again at the next build.
void StoreOcrLanguages(SqlConnection& db, const QString& index, const QString& languages);
