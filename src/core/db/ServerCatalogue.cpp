/*
 * Keeps the catalogue in a PostgreSQL server through one PgConnection. Each whole save replaces
 * QLData under a writer advisory lock, and a revision in QLState is checked so that no other
 * program's save is overwritten. The work methods run through reconnecting(), which retries once
 * after a lost connection. A save also leaves a mark, so a retried save can recognise its own
 * earlier commit. Backups are numbered generations in QLBackup and QLBackupInfo: writeBackup
 * rotates 0, 1 and 2, restore() sets the replaced catalogue aside under a negative number, and
 * putReplacedBack() restores it from there. Each method that changes the catalogue or its backups
 * checks the lock and the schema inside its own transaction.
 */
#include "ServerCatalogue.h"

#include "DatabaseFiles.h"
#include "ServerSchema.h"

#include <QUuid>

namespace {

// The catalogue's columns in their stored order; the backup copies add their generation.
constexpr const char* kColumns =
    "FileID, CatelogFlg, CommentAsHint, Level, ParentID, DisplayName, FilePath, RefFile, Comment, Rank, Hint, Pwd";

// Reads columns by position, in kColumns order. Flags are stored as -1 or 0, and any non-zero
// value counts as true. A NULL Rank becomes an empty optional.
std::vector<StoredRow> rowsOf(const PgResult& result)
{
    std::vector<StoredRow> rows;
    rows.reserve(static_cast<size_t>(result.rows()));
    for (int i = 0; i < result.rows(); ++i) {
        StoredRow r;
        r.fileId = result.integer(i, 0);
        r.category = result.integer(i, 1) != 0;
        r.commentAsHint = result.integer(i, 2) != 0;
        r.level = static_cast<int>(result.integer(i, 3));
        r.parentId = result.integer(i, 4);
        r.displayName = result.text(i, 5);
        r.filePath = result.text(i, 6);
        r.refFile = result.text(i, 7);
        r.comment = result.text(i, 8);
        r.rank = StoredRank(result.isNull(i, 9) ? std::nullopt : std::optional(result.integer(i, 9)));
        r.hint = result.text(i, 10);
        r.pwd = result.text(i, 11);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The rows in COPY's text format, in the catalogue's column order.
QByteArray copyTextOf(const std::vector<StoredRow>& rows)
{
    // Fields follow kColumns order, joined by tabs, with one row per line. Only the text columns
    // are escaped; numbers and flags cannot hold a tab or a line end.
    QByteArray data;
    data.reserve(static_cast<qsizetype>(rows.size()) * 160);
    for (const StoredRow& r : rows) {
        data += QByteArray::number(r.fileId) + '\t' + (r.category ? "-1" : "0") + '\t' + (r.commentAsHint ? "-1" : "0")
            + '\t' + QByteArray::number(r.level) + '\t' + QByteArray::number(r.parentId);
        for (const QString* text : {&r.displayName, &r.filePath, &r.refFile, &r.comment}) {
            data += '\t';
            AppendCopyField(data, *text);
        }
        data += '\t' + QByteArray::number(r.rank) + '\t';
        AppendCopyField(data, r.hint);
        data += '\t';
        AppendCopyField(data, r.pwd);
        data += '\n';
    }
    return data;
}

QString selectRows(const char* table, const char* where)
{
    // The table name and the where clause are pasted into the text; both come only from constants
    // in this file, while values stay bound as $1.
    return QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY FileID")
        .arg(QLatin1String(kColumns), QLatin1String(table), QLatin1String(where));
}

}  // namespace

template <typename Work> auto ServerCatalogue::reconnecting(const Work& work)
{
    // Any error other than a lost connection propagates unchanged.
    try {
        return work();
    } catch (const PgError& error) {
        if (!error.connectionLost())
            throw;
    }
    // Retries exactly once on a fresh connection; a second failure, lost or not, reaches the
    // caller.
    db_.close();
    connect();
    return work();
}

void ServerCatalogue::connect()
{
    // An open connection is kept, so calling connect() again does nothing.
    if (db_.isOpen())
        return;
    // An advisory session lock ends with its session, so a new connection starts unlocked.
    locked_ = false;  // a lock goes with its connection
    try {
        login_->open(db_);
        ServerSchema::prepare(db_, address());
    } catch (...) {
        // Closing leaves isOpen() false, so the next connect() goes through preparation again.
        db_.close();  // a newer schema is checked again at the next try
        throw;
    }
    // A writer cut off from the server lost its lock with its connection; it takes it back
    // when nobody else has, and its next save still checks that nothing was saved meanwhile.
    if (wantsLock_ && !lockForWriting())
        lockLost_ = true;
}

void ServerCatalogue::close()
{
    db_.close();
    locked_ = wantsLock_ = false;
}

bool ServerCatalogue::lockForWriting()
{
    // pg_try_advisory_lock answers without waiting and gives a boolean, which reads as "t" when
    // granted.
    if (!locked_)
        locked_ = db_.exec("SELECT pg_try_advisory_lock($1, $2)", {ServerSchema::kLockSpace, ServerSchema::kWriterLock})
                      .text(0, 0)
            == QLatin1String("t");
    // Taking the lock clears lockLost_. wantsLock_ records the hold so that connect() takes the
    // lock back after a reconnect.
    lockLost_ = lockLost_ && !locked_;
    wantsLock_ = wantsLock_ || locked_;
    return locked_;
}

void ServerCatalogue::unlock()
{
    wantsLock_ = false;
    if (!locked_)
        return;
    locked_ = false;
    try {
        // If the unlock itself fails, closing the session releases the lock anyway.
        db_.exec("SELECT pg_advisory_unlock($1, $2)", {ServerSchema::kLockSpace, ServerSchema::kWriterLock});
    } catch (const PgError&) {
        db_.close();  // the lock goes with the connection
    }
}

QString ServerCatalogue::holder()
{
    return reconnecting([this] { return holderNow(); });
}

QString ServerCatalogue::holderNow()
{
    // Advisory locks taken with two keys appear with classid and objid as the keys and objsubid 2.
    // They are counted per database, hence the database filter. An empty result means nobody holds
    // the writer lock.
    const PgResult held = db_.exec(
        "SELECT a.pid, a.application_name, a.usename, host(a.client_addr), to_char(a.backend_start, 'YYYY-MM-DD "
        "HH24:MI')"
        " FROM pg_locks l LEFT JOIN pg_stat_activity a ON a.pid = l.pid"
        " WHERE l.locktype = 'advisory' AND l.granted AND l.classid::bigint = $1 AND l.objid::bigint = $2"
        " AND l.objsubid = 2 AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())",
        {ServerSchema::kLockSpace, ServerSchema::kWriterLock});
    if (held.rows() == 0)
        return {};
    // Who first: a status line may show only the start.
    const QString program = held.text(0, 1).isEmpty() ? QStringLiteral("another program") : held.text(0, 1);
    QStringList details;
    if (!held.isNull(0, 2))
        details << QStringLiteral("user %1").arg(held.text(0, 2));
    if (!held.isNull(0, 3))
        details << QStringLiteral("from %1").arg(held.text(0, 3));
    if (!held.isNull(0, 4))
        details << QStringLiteral("connected since %1").arg(held.text(0, 4));
    details << QStringLiteral("server process %1").arg(held.text(0, 0));
    return QStringLiteral("%1 holds the shared catalogue %2 (%3)")
        .arg(program, address(), details.join(QStringLiteral(", ")));
}

long long ServerCatalogue::storedRevision()
{
    // QLState is read as a single row.
    return db_.exec("SELECT Revision FROM QLState").integer(0, 0);
}

std::vector<StoredRow> ServerCatalogue::readRows()
{
    return reconnecting([this] { return readRowsNow(); });
}

std::vector<StoredRow> ServerCatalogue::readRowsNow()
{
    // One snapshot: the rows and the revision they belong to.
    PgTransaction transaction(db_, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    const long long revision = storedRevision();
    std::vector<StoredRow> rows = rowsOf(db_.exec(selectRows("QLData", "").toUtf8().constData()));
    transaction.commit();
    // Set only after the commit; a failed read leaves the last known revision in place.
    revision_ = revision;
    return rows;
}

void ServerCatalogue::requireLock()
{
    if (locked_)
        return;
    throw StaleCatalogue(lockLost_ ? "this program lost its hold on the shared catalogue when its connection to the "
                                     "server was cut, and another program writes it now"
                                   : "another program writes the shared catalogue: only the program that holds it "
                                     "may change it or its backups");
}

void ServerCatalogue::ensureConnected()
{
    reconnecting([this] { db_.exec("SELECT 1"); });
}

void ServerCatalogue::writeRows(const std::vector<StoredRow>& rows)
{
    // A save cut off is sent again on a new connection: the revision tells whether the
    // first one landed after all.
    reconnecting([this, &rows] { writeRowsNow(rows); });
}

void ServerCatalogue::writeRowsNow(const std::vector<StoredRow>& rows)
{
    requireLock();
    PgTransaction transaction(db_);
    ServerSchema::requireCurrent(db_);
    // Taken for update: a second save waits here, then sees the revision this one made.
    const PgResult state = db_.exec("SELECT Revision, SaveMark FROM QLState FOR UPDATE");
    // Example: this program loaded revision 5 and saved, but the answer was lost. On the retry it
    // finds revision 6 carrying its own mark, so it goes on and writes revision 7 instead of
    // refusing.
    const long long stored = state.integer(0, 0);
    // A save whose answer was lost with the connection did land: it is this one's own.
    const bool ownLastSave = !saveMark_.isEmpty() && state.text(0, 1) == saveMark_ && stored == revision_ + 1;
    // A negative revision_ skips the check.
    if (revision_ >= 0 && stored != revision_ && !ownLastSave)
        throw StaleCatalogue("another program saved the shared catalogue after this one loaded it; load it again "
                             "and make the changes once more");
    // The whole table is replaced, not merged.
    db_.exec("DELETE FROM QLData");
    db_.copyIn(QStringLiteral("COPY QLData (%1) FROM STDIN").arg(QLatin1String(kColumns)).toUtf8().constData(),
               copyTextOf(rows));
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    db_.exec("UPDATE QLState SET Revision = Revision + 1, SavedBy = $1, SavedAt = now(), SaveMark = $2",
             {ServerProgramName(), mark});
    saveMark_ = mark;  // known before the answer, which a cut connection may lose
    transaction.commit();
    // The stored revision comes from the locked read, so it already counts saves made by others
    // that the check let through.
    revision_ = stored + 1;
}

void ServerCatalogue::copyCatalogueTo(int generation)
{
    // Clearing the generation first lets a number be reused.
    db_.exec("DELETE FROM QLBackup WHERE Generation = $1", {generation});
    db_.exec("DELETE FROM QLBackupInfo WHERE Generation = $1", {generation});
    db_.exec(QStringLiteral("INSERT INTO QLBackup (Generation, %1) SELECT $1, %1 FROM QLData")
                 .arg(QLatin1String(kColumns))
                 .toUtf8()
                 .constData(),
             {generation});
    // Records counts only rows whose CatelogFlg is 0.
    db_.exec("INSERT INTO QLBackupInfo SELECT $1, now(), count(*) FROM QLData WHERE CatelogFlg = 0", {generation});
}

void ServerCatalogue::writeBackup()
{
    // Not sent again when cut off: a second try would move the generations twice.
    ensureConnected();
    writeBackupNow();
}

void ServerCatalogue::writeBackupNow()
{
    requireLock();
    PgTransaction transaction(db_);
    ServerSchema::requireCurrent(db_);
    // The tree is checked before anything moves; a faulty catalogue leaves every backup as it was.
    const TableCheck check = ValidateStoredRows(rowsOf(db_.exec(selectRows("QLData", "").toUtf8().constData())));
    if (!check.fault.isEmpty())
        throw DatabaseFileError(
            QStringLiteral("the shared catalogue does not build a tree (%1), so it was not copied over its backups")
                .arg(check.fault)
                .toStdString());
    // Keeps three numbered generations. For example, 0, 1 and 2 become 1 and 2, with 2 dropped and
    // the current catalogue as the new 0. Negative generations stay untouched.
    db_.exec("DELETE FROM QLBackup WHERE Generation >= 2");
    db_.exec("DELETE FROM QLBackupInfo WHERE Generation >= 2");
    // The older first, so that no two generations ever share a number.
    for (const int from : {1, 0})
        for (const char* table : {"QLBackup", "QLBackupInfo"})
            db_.exec(QStringLiteral("UPDATE %1 SET Generation = $1 WHERE Generation = $2")
                         .arg(QLatin1String(table))
                         .toUtf8()
                         .constData(),
                     {from + 1, from});
    copyCatalogueTo(0);
    transaction.commit();
}

std::vector<ServerCatalogue::Generation> ServerCatalogue::backups()
{
    return reconnecting([this] { return backupsNow(); });
}

std::vector<ServerCatalogue::Generation> ServerCatalogue::backupsNow()
{
    PgTransaction transaction(db_, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    std::vector<Generation> found;
    const PgResult info = db_.exec(
        "SELECT Generation, extract(epoch FROM SavedAt)::bigint, Records FROM QLBackupInfo WHERE Generation >= 0"
        " ORDER BY Generation");
    for (int i = 0; i < info.rows(); ++i) {
        Generation g;
        g.number = static_cast<int>(info.integer(i, 0));
        g.saved = QDateTime::fromSecsSinceEpoch(info.integer(i, 1));
        g.records = static_cast<int>(info.integer(i, 2));
        const std::vector<StoredRow> rows =
            rowsOf(db_.exec(selectRows("QLBackup", "WHERE Generation = $1").toUtf8().constData(), {g.number}));
        // Each generation's rows are checked as a tree; an empty fault means the generation is
        // whole.
        g.fault = ValidateStoredRows(rows).fault;
        found.push_back(g);
    }
    transaction.commit();
    return found;
}

void ServerCatalogue::replaceCatalogueBy(int generation)
{
    // The caller's transaction wraps the delete and the copy, so a failure leaves QLData
    // unchanged.
    db_.exec("DELETE FROM QLData");
    db_.exec(QStringLiteral("INSERT INTO QLData (%1) SELECT %1 FROM QLBackup WHERE Generation = $1")
                 .arg(QLatin1String(kColumns))
                 .toUtf8()
                 .constData(),
             {generation});
    // Bumping the revision makes every other loaded copy stale. A NULL mark means no program takes
    // this save for its own.
    db_.exec("UPDATE QLState SET Revision = Revision + 1, SavedBy = $1, SavedAt = now(), SaveMark = NULL",
             {ServerProgramName()});
}

void ServerCatalogue::restore(int generation)
{
    ensureConnected();
    requireLock();
    PgTransaction transaction(db_);
    ServerSchema::requireCurrent(db_);
    // Each catalogue a restore replaces is kept, under the next free negative number.
    const int replaced = static_cast<int>(
        db_.exec("SELECT coalesce(min(Generation), 0) - 1 FROM QLBackupInfo WHERE Generation < 0").integer(0, 0));
    copyCatalogueTo(replaced);
    replaceCatalogueBy(generation);
    transaction.commit();
    // Recorded only after the commit, for putReplacedBack().
    replaced_ = replaced;
}

void ServerCatalogue::putReplacedBack()
{
    ensureConnected();
    requireLock();
    PgTransaction transaction(db_);
    ServerSchema::requireCurrent(db_);
    // replaced_ is the generation set aside by this object's last restore(); the set-aside copy
    // stays in the backups.
    replaceCatalogueBy(replaced_);
    transaction.commit();
}
