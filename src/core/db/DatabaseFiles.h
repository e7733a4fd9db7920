#pragma once

#include <QString>

#include <stdexcept>

class AppPaths;
class SqlConnection;

// A database file that cannot be used, with the reason in plain words.
class DatabaseFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The catalogue's files as wholes: checking, the backup copy and its generations, the
// restore. No file that fails its check ever replaces a good one.
namespace DatabaseFiles {

// Throws DatabaseFileError unless the open database passes PRAGMA quick_check and holds
// the catalogue table.
void checkStructure(SqlConnection& database);
// The same, and its rows must build a whole tree.
void check(SqlConnection& database);
// The same for a file, opened for this check alone.
void checkFile(const QString& file);

// Copies the open catalogue to Data/data_bak.mdb after checking it; the copy is written
// beside the backup, checked, and only then takes its place, the two previous copies
// moving on to data_bak.mdb.1 and .2. Throws; a failure leaves every backup as it was.
void writeBackupCopy(SqlConnection& catalogue, const AppPaths& paths);

// Puts the newest backup copy that checks good (data_bak.mdb, else .1, else .2) in the
// catalogue's place, keeping the replaced file aside
// (Data/data.mdb.replaced) until keepRestored() or putReplacedBack(). Throws; a failure
// leaves the catalogue file as it was.
void restoreBackupCopy(const AppPaths& paths);
void keepRestored(const AppPaths& paths);
void putReplacedBack(const AppPaths& paths);

// Moves a file out of the way under its name and `suffix` (numbered from .2 when such a
// file exists already, so that nothing set aside earlier is lost); gives the new name.
QString setAside(const QString& file, const QString& suffix);

// Plain words for why a database operation failed: "the disk is full", "the database is
// locked by another program", ... followed by the engine's own words.
QString describe(const std::exception& error);

}  // namespace DatabaseFiles
