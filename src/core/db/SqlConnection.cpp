/*
 * Wraps either a local SQLite file or a PostgreSQL connection to the shared page text, sending
 * exec to whichever is open; open and openServer each close first, so at most one is held. On
 * SQLite it registers quillery_fold for the keyword index; on the server, begin also takes the
 * page-text advisory lock.
 */
#include "SqlConnection.h"

#include "ServerLogin.h"
#include "ServerSchema.h"
#include "SqlError.h"
#include "SqlStatement.h"

#include "core/SearchFolding.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// quillery_fold(text): the text as searches compare it, for the keyword index.
void foldForSearch(sqlite3_context* context, int, sqlite3_value** values)
{
    // NULL text folds to NULL, so folded columns stay NULL where the text is.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const int size = sqlite3_value_bytes(values[0]);
    QByteArray folded(bytes, size);
    // All-ASCII text takes the plain lowercasing shortcut, e.g. 'ABC' gives 'abc'; any byte at or
    // above 0x80 sends the whole text through FoldForSearch.
    if (std::all_of(folded.cbegin(), folded.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        folded = folded.toLower();
    else
        folded = FoldForSearch(QString::fromUtf8(folded)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `folded` is destroyed when this returns.
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqlConnection::SqlConnection() = default;

SqlConnection::~SqlConnection()
{
    close();
}

void SqlConnection::open(const QString& file, bool create)
{
    close();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle: its message is the specific one, and it must be
        // closed; with none only the code's generic text remains.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw SqlError(rc, message + " (" + file.toStdString() + ")");
    }
    db_ = db;
    file_ = file;
    // Extended codes are why ShowFullTextError masks with 0xff; the busy timeout retries a locked
    // database for up to 5000 ms before failing.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_function_v2(db_, "quillery_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               foldForSearch, nullptr, nullptr, nullptr);
}

void SqlConnection::openServer(ServerLogin& login)
{
    close();
    auto server = std::make_unique<PgConnection>();
    // server_ takes the connection only after login, timeout and schema preparation all succeed; a
    // throw destroys it and leaves this object closed.
    login.open(*server);
    // A build waiting on another member's write says so in time instead of hanging.
    server->exec("SET lock_timeout = '60s'");
    ServerSchema::preparePageText(*server, login.address());
    server_ = std::move(server);
}

void SqlConnection::close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    server_.reset();
}

bool SqlConnection::isOpen() const
{
    return db_ != nullptr || (server_ && server_->isOpen());
}

void SqlConnection::fail(int code) const
{
    throw SqlError(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

void SqlConnection::exec(const QString& sql)
{
    if (server_) {
        server_->exec(sql.toUtf8().constData());
        return;
    }
    if (!db_)
        throw SqlError(SQLITE_MISUSE, "database is not open");
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqlError(rc, message);
    }
}

void SqlConnection::begin()
{
    exec(QStringLiteral("BEGIN"));
    if (server_)
        server_->exec("SELECT pg_advisory_xact_lock($1, $2)", {ServerSchema::kLockSpace, ServerSchema::kPageTextLock});
}

long long SqlConnection::scalar(const QString& sql)
{
    SqlStatement statement(*this, sql);
    return statement.step() ? statement.integer(0) : 0;
}

void SqlConnection::attach(const QString& file, const QString& schema)
{
    SqlStatement statement(*this, QStringLiteral("ATTACH DATABASE ?1 AS ") + schema);
    statement.bind(1, file);
    statement.execute();
}

namespace {

// Copies database `from` into `to` page by page with SQLite's online backup; gives
// SQLite's result code.
int copyDatabase(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return sqlite3_errcode(to);
    int rc = SQLITE_OK;
    do {
        // -1 copies all remaining pages in one step; BUSY or LOCKED waits 20 ms and retries, so
        // the loop ends only on DONE or another error.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int finish = sqlite3_backup_finish(backup);
    // After DONE the result is finish's code; a failing step's own code wins over it.
    return rc == SQLITE_DONE ? finish : rc;
}

}  // namespace

void SqlConnection::copyTo(const QString& file)
{
    SqlConnection target;
    target.open(file, true);
    const int rc = copyDatabase(db_, target.db_);
    // The failure is reported through the target's handle and message.
    if (rc != SQLITE_OK)
        target.fail(rc);
}
