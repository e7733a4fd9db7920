#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class SqlConnection;
class SqlQuery;
class Ui;

// The languages an index reads scanned pages in, as Tesseract names them and joins them:
// "eng", "eng+deu". Empty: the index reads no scanned pages.

// The language data installed for Tesseract, by name.
QStringList InstalledOcrLanguages();
// Why `languages` cannot be used (a malformed list, or data that is not installed); empty
// when it can.
QString OcrLanguagesProblem(const QString& languages);

// The languages stored for an index; empty when it reads no scanned pages.
QString StoredOcrLanguages(SqlConnection& db, const QString& index);
// The same through the dialogs' query; nothing (shown as ShowFullTextError shows it) when
// the database fails.
std::optional<QString> LoadOcrLanguages(SqlQuery& query, const QString& index, Ui& ui);
// Replaces the index's languages (empty: none) inside the caller's transaction. When they
// change, the files with pages that had no text layer are read again at the next build.
void StoreOcrLanguages(SqlConnection& db, const QString& index, const QString& languages);
