#pragma once

#include <QString>

class AppPaths;
class SqlConnection;

// The tables of the catalogue database and their upgrades.
//
// Data/data.mdb holds QLData, PDFIdx_M and PDFIdx_D; the page text PDFIdx_S lives in
// Data/fulltext.mdb, attached to every connection as schema "fulltext", so statements
// that name PDFIdx_S work unchanged while the catalogue file and its backups stay small.
// PRAGMA user_version numbers each file's schema; upgrades run inside a transaction.
namespace CatalogueSchema {

inline constexpr int catalogueVersion = 1;
inline constexpr int fulltextVersion = 4;

enum class PageText {
    Kept,
    Renewed,      // the page-text file was damaged: it was set aside and a fresh one replaced it
    Refolded,     // its keyword index was made again for the search folding of this version
    Unavailable,  // it could not be used this time (busy, unreadable, or damaged for a reader)
};

// Gives an open, empty database the catalogue's tables (the page text aside). Throws.
void createCatalogueTables(SqlConnection& connection);
// First run: creates Data/ and both files with every table.
void createFiles(const AppPaths& paths);
// Brings the catalogue's schema up to date and attaches the page-text file (created when
// missing; renewed when damaged and `mayRepairPageText`). An existing main file without the
// catalogue table is refused unless it was just `created`. Throws.
PageText prepare(SqlConnection& connection, const AppPaths& paths, bool created, bool mayRepairPageText);

// After a full-text operation met damage: checks the attached page-text file and, when it
// is damaged, marks it to be renewed at the writer's next start (see prepare); the file,
// or empty when it is sound. Throws.
QString damagedPageText(SqlConnection& connection);

}  // namespace CatalogueSchema
