/*
 * Checks catalogue database files and moves them only as wholes. Each copy is written to a
 * ".partial" file beside its target, checked, and only then renamed over it, so a failed copy
 * leaves the target untouched. A check runs SQLite's quick_check, requires the QLData table, then
 * reads the rows and validates them as a tree. The backup copy keeps two older generations, and a
 * restore takes the newest copy that checks good, keeping the replaced catalogue under ".replaced"
 * so putReplacedBack can undo it. A file that fails its check is set aside under a numbered suffix
 * rather than overwritten.
 */
#include "DatabaseFiles.h"

#include "CatalogueSchema.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoredRows.h"
#include "core/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>

#include <functional>

#include <sqlite3.h>

namespace DatabaseFiles {

namespace {

QString partialOf(const QString& file)
{
    return file + QStringLiteral(".partial");
}

QString replacedOf(const AppPaths& paths)
{
    return paths.databaseFile() + QStringLiteral(".replaced");
}

QString generation(const AppPaths& paths, int n)
{
    // For n = 2 this is the backup file's name with ".2" appended.
    return paths.databaseBackupFile() + QStringLiteral(".%1").arg(n);
}

// QFile::rename does not overwrite an existing file, so the target is removed first.
void renameOver(const QString& from, const QString& to)
{
    // A journal left beside the old file would be played back onto the new one.
    QFile::remove(to + QStringLiteral("-journal"));
    QFile::remove(to);
    if (!QFile::rename(from, to))
        throw DatabaseFileError("cannot put " + from.toStdString() + " in place of " + to.toStdString());
}

// Copies `from` into a fresh `partial` file, checks the copy, and renames it into `to`.
// The partial file never outlives a failure.
void copyChecked(SqlConnection& from, const QString& to, const std::function<void()>& beforeRename = {})
{
    const QString partial = partialOf(to);
    try {
        QFile::remove(partial);
        from.copyTo(partial);
        checkFile(partial);
        // Runs only after the copy has checked good, so any moving of existing files happens only
        // when a good replacement is ready.
        if (beforeRename)
            beforeRename();
        renameOver(partial, to);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

}  // namespace

void checkStructure(SqlConnection& database)
{
    SqlStatement quick(database, QStringLiteral("PRAGMA main.quick_check(1)"));
    // quick_check(1) reports at most one line; no row at all leaves the verdict empty, which also
    // fails.
    const QString verdict = quick.step() ? quick.text(0).simplified() : QString();
    if (verdict != QLatin1String("ok"))
        throw DatabaseFileError("the database file is damaged (" + verdict.toStdString() + ")");
    if (database.scalar(
            QStringLiteral("SELECT count(*) FROM main.sqlite_schema WHERE type = 'table' AND name = 'QLData'"))
        != 1)
        throw DatabaseFileError("the file is not a Quillery catalogue");
}

void check(SqlConnection& database)
{
    checkStructure(database);
    // A sound file whose rows do not make a tree is no copy to keep either.
    SqlStatement rows(database, QStringLiteral("SELECT * FROM main.QLData ORDER BY FileID"));
    // The first step is taken here, so ReadStoredRows is told whether a row is already current.
    const bool empty = !rows.step();
    const TableCheck table = ValidateStoredRows(ReadStoredRows(rows, empty));
    if (!table.fault.isEmpty())
        throw DatabaseFileError("the catalogue cannot be loaded: " + table.fault.toStdString());
}

void writeNewCatalogue(const QString& file, const std::vector<StoredRow>& rows)
{
    if (QFileInfo::exists(file))
        throw DatabaseFileError(file.toStdString() + " exists already: a new file is written, never one replaced");
    // A name of its own beside the file, made new (so nothing of the person's is ever
    // replaced or removed) with the permissions any new file of theirs gets.
    const QString partial =
        file + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".partial");
    // NewOnly fails if the partial name somehow exists, so no existing file is opened or
    // truncated.
    if (QFile made(partial); !made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DatabaseFileError("cannot create " + file.toStdString() + ": " + made.errorString().toStdString());
    // Removes the partial file on any throw from here on; dismissed only once the rename has given
    // it its final name.
    auto removePartial = qScopeGuard([&partial] { QFile::remove(partial); });
    {
        // The connection is scoped so the file is closed before it is renamed.
        SqlConnection db;
        db.open(partial, true);
        CatalogueSchema::createCatalogueTables(db);
        SqlTransaction transaction(db);
        InsertStoredRows(db, rows, [](size_t) {});
        transaction.commit();
        // The committed file is checked through the same connection before it may take the name.
        check(db);
    }
    if (!QFile::rename(partial, file))
        throw DatabaseFileError("cannot create " + file.toStdString());
    removePartial.dismiss();
}

void checkFile(const QString& file)
{
    // A zero-byte file would open as an empty database; this names the cause plainly.
    if (QFileInfo(file).size() == 0)
        throw DatabaseFileError("the file is empty: " + file.toStdString());
    SqlConnection database;
    database.open(file);
    check(database);
}

void writeBackupCopy(SqlConnection& catalogue, const AppPaths& paths)
{
    // The catalogue itself must check good, so a bad catalogue never becomes a backup.
    check(catalogue);
    const QString backup = paths.databaseBackupFile();
    // A generation moves on only when it is a good one. A bad one is set aside and its
    // place taken without moving the others on, so it never pushes out a good one.
    const auto good = [](const QString& file) {
        try {
            checkFile(file);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    const auto moveOn = [&](const QString& from, const QString& to) {
        if (!QFile::exists(from))
            return;
        if (good(from))
            renameOver(from, to);
        else
            setAside(from, QStringLiteral(".damaged"));
    };
    // Order matters: .1 moves to .2 first, then the backup to .1, then the new copy into the
    // backup's place. With all good, the old .2 is dropped by renameOver. With a bad backup, it
    // becomes data_bak.mdb.damaged and .1 and .2 stay as they were.
    copyChecked(catalogue, backup, [&] {
        if (QFile::exists(backup) && !good(backup)) {
            setAside(backup, QStringLiteral(".damaged"));
            return;
        }
        moveOn(generation(paths, 1), generation(paths, 2));
        moveOn(backup, generation(paths, 1));
    });
}

RestoreSource findRestoreSource(const AppPaths& paths)
{
    // The newest copy that checks good: the older generations stand in for a bad one.
    std::string fault;
    // Newest first; `fault` keeps the reason from the first candidate that failed, which is the
    // newest one's.
    for (const QString& candidate : {paths.databaseBackupFile(), generation(paths, 1), generation(paths, 2)}) {
        if (!QFile::exists(candidate)) {
            if (fault.empty())
                fault = "it does not exist";
            continue;
        }
        try {
            checkFile(candidate);
        } catch (const std::exception& error) {
            if (fault.empty())
                fault = error.what();
            continue;
        }
        RestoreSource source{candidate, {}, QFileInfo(candidate).lastModified(), 0};
        // Only set when an older generation stands in, to explain why the newest was passed over.
        if (candidate != paths.databaseBackupFile())
            source.newestFault = QString::fromStdString(fault);
        SqlConnection copy;
        copy.open(candidate);
        source.records =
            static_cast<int>(copy.scalar(QStringLiteral("SELECT count(*) FROM QLData WHERE CatelogFlg = 0")));
        return source;
    }
    throw DatabaseFileError(fault);
}

void restoreBackupCopy(const AppPaths& paths, const RestoreSource& source)
{
    SqlConnection backup;
    backup.open(source.file);
    const QString catalogue = paths.databaseFile();
    // An earlier .replaced is moved on by setAside with an empty suffix, giving
    // data.mdb.replaced.2, then .3, and so on.
    if (QFile::exists(replacedOf(paths)))
        setAside(replacedOf(paths), {});
    try {
        // The current catalogue is renamed to .replaced only after the copy has checked good.
        copyChecked(backup, catalogue, [&] {
            if (QFile::exists(catalogue))
                renameOver(catalogue, replacedOf(paths));
        });
    } catch (...) {
        // If the final rename fails after the catalogue was moved aside, this puts it back in
        // place.
        putReplacedBack(paths);
        throw;
    }
}

void removeLeftovers(const AppPaths& paths)
{
    for (const QString& file : {paths.databaseFile(), paths.databaseBackupFile()}) {
        // Both the partial file and any journal SQLite left beside it are removed.
        QFile::remove(partialOf(file));
        QFile::remove(partialOf(file) + QStringLiteral("-journal"));
    }
}

void putReplacedBack(const AppPaths& paths)
{
    if (QFile::exists(replacedOf(paths)))
        renameOver(replacedOf(paths), paths.databaseFile());
}

QString setAside(const QString& file, const QString& suffix)
{
    QString aside = file + suffix;
    // The suffix-less name is skipped, so for file "a" and suffix ".damaged": "a.damaged", then
    // "a.damaged.2", "a.damaged.3" until a free name is found.
    for (int n = 2; aside == file || QFile::exists(aside); ++n)
        aside = file + suffix + QStringLiteral(".%1").arg(n);
    // A journal left under the old name would be played back onto whatever file takes that name
    // later.
    QFile::remove(file + QStringLiteral("-journal"));
    QFile::rename(file, aside);
    return aside;
}

QString describe(const std::exception& error)
{
    const auto* sql = dynamic_cast<const SqlError*>(&error);
    QString plain;
    // The low byte of an extended SQLite result code is its primary code; anything that is not an
    // SqlError maps to -1 and gets no plain words.
    switch (sql ? sql->code() & 0xff : -1) {
    case SQLITE_FULL: plain = QStringLiteral("the disk is full"); break;
    case SQLITE_READONLY: plain = QStringLiteral("the database file cannot be written"); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: plain = QStringLiteral("the database is locked by another program"); break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: plain = QStringLiteral("the database file is damaged"); break;
    case SQLITE_CANTOPEN: plain = QStringLiteral("the database file cannot be opened"); break;
    case SQLITE_PERM:
    case SQLITE_AUTH: plain = QStringLiteral("access to the database file is denied"); break;
    case SQLITE_IOERR: plain = QStringLiteral("the database file cannot be read or written"); break;
    default: break;
    }
    const QString words = QString::fromStdString(error.what());
    // Without a known code, only the engine's own words are given.
    return plain.isEmpty() ? words : QStringLiteral("%1 (%2)").arg(plain, words);
}

}  // namespace DatabaseFiles
