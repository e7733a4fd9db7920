#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <vector>

class AppPaths;
class SqlConnection;
struct StoredRow;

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
// moving on to data_bak.mdb.1 and .2. A copy there that does not check good is set aside
// (".damaged") instead of moving on, so it never pushes out a good generation. Throws; a
// failure leaves every backup as it was.
void writeBackupCopy(SqlConnection& catalogue, const AppPaths& paths);

// The backup copy a restore would use: the newest that checks good (data_bak.mdb, else
// .1, else .2), and when that is an older generation, why the newest is not used and what
// the older one holds. Throws when none is good.
struct RestoreSource {
    QString file;
    QString newestFault;  // empty when the newest copy is the one
    QDateTime saved;
    int records = 0;
};
RestoreSource findRestoreSource(const AppPaths& paths);

// Puts that copy in the catalogue's place. The catalogue it replaces is kept as
// Data/data.mdb.replaced (an earlier one of that name moving on to .replaced.2, ...);
// putReplacedBack() undoes the restore. Throws; a failure leaves the catalogue file as
// it was.
void restoreBackupCopy(const AppPaths& paths, const RestoreSource& source);
void putReplacedBack(const AppPaths& paths);

// Writes `rows` to a new catalogue file, checked before it takes its name; a file of that
// name is never replaced. Throws.
void writeNewCatalogue(const QString& file, const std::vector<StoredRow>& rows);

// Removes what a copy or restore stopped by a crash left beside the catalogue's files.
void removeLeftovers(const AppPaths& paths);

// Moves a file out of the way under its name and `suffix` (numbered from .2 when such a
// file exists already, so that nothing set aside earlier is lost); gives the new name.
QString setAside(const QString& file, const QString& suffix);

// Plain words for why a database operation failed: "the disk is full", "the database is
// locked by another program", ... followed by the engine's own words.
QString describe(const std::exception& error);

}  // namespace DatabaseFiles
