#include "InfoCache.h"

#include "SqlError.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr int kSchemaVersion = 1;
constexpr qsizetype kPendingLimit = 2000;
// While writes keep failing, no more than this waits in memory: the cache is only a copy.
constexpr qsizetype kPendingMost = 10 * kPendingLimit;
// The files looked up in the database at once: one query each, and no more entries held
// than a bulk read would soon take.
constexpr qsizetype kKnownWindow = 1024;

InfoCache* installed = nullptr;

// The file itself is broken; a full disk or a read-only folder is not.
bool damage(const SqlError& error)
{
    const int code = error.code() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The fields as UTF-8, each after its length: half the size of UTF-16.
QByteArray packed(const QStringList& fields)
{
    QList<QByteArray> utf8;
    utf8.reserve(fields.size());
    for (const QString& field : fields)
        utf8 << field.toUtf8();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << utf8;
    return bytes;
}

std::optional<QStringList> unpacked(QByteArrayView bytes)
{
    QByteArray copy = bytes.toByteArray();
    QDataStream in(&copy, QIODevice::ReadOnly);
    QList<QByteArray> utf8;
    in >> utf8;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    QStringList fields;
    fields.reserve(utf8.size());
    for (const QByteArray& field : utf8)
        fields << QString::fromUtf8(field);
    return fields;
}

}  // namespace

InfoCache::InfoCache(QString file, qint64 settleMs)
    : file_(std::move(file)), settleNs_(settleMs * 1000000), flushAt_(kPendingLimit)
{
}

InfoCache::~InfoCache()
{
    flush();
    if (installed == this)
        installed = nullptr;
}

InfoCache* InfoCache::current()
{
    return installed;
}

InfoCache::Installed::Installed(InfoCache& cache) : previous_(installed)
{
    installed = &cache;
}

InfoCache::Installed::~Installed()
{
    installed = previous_;
}

bool InfoCache::ready()
{
    if (!tried_) {
        tried_ = true;
        // One that is merely busy (another program sets it up) is left alone this time.
        if (openFile() == Opening::Unusable)
            renew();
    }
    return connection_.isOpen();
}

void InfoCache::renew()
{
    // A damaged or foreign file is only a lost copy: start again with an empty one.
    disable();
    if (QFile::remove(file_) || !QFile::exists(file_)) {
        QFile::remove(file_ + QStringLiteral("-wal"));
        QFile::remove(file_ + QStringLiteral("-shm"));
        openFile();
    }
}

InfoCache::Opening InfoCache::openFile()
{
    if (!QFileInfo(file_).dir().exists())
        return Opening::Unavailable;
    try {
        connection_.open(file_, true);
        connection_.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (connection_.scalar(QStringLiteral("PRAGMA user_version")) != kSchemaVersion) {
            // Made in one transaction, so that no other program sees a table without
            // its version.
            SqlTransaction transaction(connection_);
            const long long version = connection_.scalar(QStringLiteral("PRAGMA user_version"));
            if (version != kSchemaVersion) {
                if (version != 0 || connection_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")) != 0)
                    throw SqlError(SQLITE_NOTADB, "not a cache of this version");
                connection_.exec(QStringLiteral("CREATE TABLE PdfInfo (Path TEXT PRIMARY KEY, Size INTEGER, "
                                                "Modified INTEGER, Changed INTEGER, Fields BLOB) WITHOUT ROWID; "
                                                "PRAGMA user_version=%1")
                                     .arg(kSchemaVersion));
            }
            transaction.commit();
        }
        writer_.open(file_);
        // Writing waits little for another program: what is not written is read again.
        writer_.exec(QStringLiteral("PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=200"));
        prepare();
        return Opening::Open;
    } catch (const SqlError& error) {
        disable();
        return damage(error) ? Opening::Unusable : Opening::Unavailable;
    }
}

void InfoCache::prepare()
{
    store_ = std::make_unique<SqlStatement>(writer_,
                                            QStringLiteral("INSERT OR REPLACE INTO PdfInfo VALUES (?, ?, ?, ?, ?)"));
}

void InfoCache::disable()
{
    store_.reset();
    writer_.close();
    connection_.close();
}

InfoCache::Known::Known(InfoCache& cache, QStringList paths)
    : cache_(&cache), paths_(std::move(paths)), mutex_(std::make_unique<std::mutex>()),
      entries_(static_cast<size_t>(paths_.size())),
      windowRead_(static_cast<size_t>((paths_.size() + kKnownWindow - 1) / kKnownWindow))
{
}

std::optional<QStringList> InfoCache::Known::take(qsizetype index, const FileStamp& stamp)
{
    if (!cache_ || index < 0 || index >= paths_.size())
        return std::nullopt;
    Packed entry;
    {
        std::lock_guard lock(*mutex_);
        const auto window = static_cast<size_t>(index / kKnownWindow);
        if (!windowRead_[window]) {
            windowRead_[window] = true;
            const qsizetype first = static_cast<qsizetype>(window) * kKnownWindow;
            cache_->readWindow(paths_, first, std::min(kKnownWindow, paths_.size() - first), entries_);
        }
        entry = std::exchange(entries_[static_cast<size_t>(index)], {});
    }
    if (!stamp.exists() || entry.stamp != stamp)
        return std::nullopt;
    return unpacked(entry.fields);
}

InfoCache::Known InfoCache::knownOf(const QStringList& paths)
{
    return {*this, paths};
}

void InfoCache::readWindow(const QStringList& paths, qsizetype first, qsizetype count,
                           std::vector<Known::Packed>& entries)
{
    std::lock_guard lock(mutex_);
    if (ready()) {
        QHash<QString, qsizetype> wanted;
        wanted.reserve(count);
        for (qsizetype i = first + count - 1; i >= first; --i)
            wanted.insert(paths.at(i), i);  // where each path is first listed
        try {
            // One array of paths, not a value each: SQLite may allow fewer than a window.
            QJsonArray list;
            for (auto path = wanted.keyBegin(); path != wanted.keyEnd(); ++path)
                list.append(*path);
            SqlStatement known(connection_,
                               QStringLiteral("SELECT Path, Size, Modified, Changed, Fields FROM PdfInfo"
                                              " WHERE Path IN (SELECT value FROM json_each(?))"));
            known.bind(1, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
            while (known.step())
                if (const auto index = wanted.constFind(known.text(0)); index != wanted.cend())
                    entries[static_cast<size_t>(*index)] = {{known.integer(1), known.integer(2), known.integer(3)},
                                                            known.blob(4).toByteArray()};
        } catch (const SqlError& error) {
            // The files are read instead; a damaged cache is made anew before the next write.
            if (damage(error))
                damaged(error);
        }
    }
    // What waits to be written is newer than the file.
    for (qsizetype i = first; i < first + count; ++i)
        if (const auto waiting = pending_.constFind(paths.at(i)); waiting != pending_.cend())
            entries[static_cast<size_t>(i)] = {waiting->stamp, packed(waiting->fields)};
}

void InfoCache::remember(const QString& path, const FileStamp& stamp, const QStringList& fields)
{
    if (!stamp.exists())
        return;
    if (settleNs_ > 0) {
        const qint64 now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        if (now - std::max(stamp.modifiedNs, stamp.changedNs) < settleNs_)
            return;
    }
    std::lock_guard lock(mutex_);
    pending_.insert(path, {stamp, fields});
}

bool InfoCache::wantsFlush()
{
    std::lock_guard lock(mutex_);
    return pending_.size() >= flushAt_;
}

void InfoCache::damaged(const SqlError& error)
{
    if (!damaged_.exchange(true))
        qWarning("The information cache %s is damaged (%s); it is made anew.", qPrintable(file_), error.what());
}

InfoCache::Written InfoCache::write(const QHash<QString, Entry>& batch)
{
    std::lock_guard writing(writeMutex_);
    if (!store_)
        return Written::No;
    try {
        SqlTransaction transaction(writer_);
        for (auto entry = batch.cbegin(); entry != batch.cend(); ++entry) {
            store_->reset();
            store_->bindAll({entry.key(), entry->stamp.size, entry->stamp.modifiedNs, entry->stamp.changedNs,
                             packed(entry->fields)});
            store_->execute();
        }
        store_->reset();
        transaction.commit();
        return Written::Yes;
    } catch (const SqlError& error) {
        if (!damage(error))
            return Written::No;
        damaged(error);
        return Written::Damaged;
    }
}

void InfoCache::flush()
{
    // Written through a connection of its own, so that lookups go on meanwhile; what is
    // being written stays findable among the pending entries until it is committed.
    QHash<QString, Entry> batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.isEmpty())
            return;
        if (!ready()) {
            pending_.clear();
            return;
        }
        batch = pending_;
    }
    Written written = damaged_ ? Written::Damaged : write(batch);
    if (written == Written::Damaged) {
        {
            std::scoped_lock both(mutex_, writeMutex_);
            if (damaged_) {  // another flush may have made it anew meanwhile
                renew();
                damaged_ = false;
            }
        }
        written = write(batch);
    }
    std::lock_guard lock(mutex_);
    if (written != Written::Yes) {
        // Not written this time (another program holds the file, or the disk is full): the
        // entries wait for a later flush, not for every next row, and never without bound.
        flushAt_ = pending_.size() + kPendingLimit;
        if (pending_.size() > kPendingMost)
            pending_.clear();
        return;
    }
    flushAt_ = kPendingLimit;
    for (auto entry = batch.cbegin(); entry != batch.cend(); ++entry)
        if (const auto now = pending_.constFind(entry.key()); now != pending_.cend() && now->stamp == entry->stamp)
            pending_.erase(now);
}
