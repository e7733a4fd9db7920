#pragma once

#include "SqlConnection.h"
#include "core/FileLook.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class SqlError;
class SqlStatement;

// The information read from PDF files, remembered by path and stamp in a database file
// of its own, so that an unchanged file is not read again. It is only ever a copy:
// one that cannot be opened or read is replaced by an empty one, and without it
// everything works, only slower. Usable from several threads.
class InfoCache {
public:
    // A file changed less than `settleMs` ago is not remembered: within one tick of a
    // coarse file-system clock it could change again, its stamp the same.
    explicit InfoCache(QString file, qint64 settleMs = 2000);
    ~InfoCache();
    InfoCache(const InfoCache&) = delete;
    InfoCache& operator=(const InfoCache&) = delete;

    // What is remembered of a list of files, for a bulk read that looks each of them up
    // once: read from the database a window of the list at a time, as the entries are
    // taken, so that it never holds a second copy of a large catalogue.
    class Known {
    public:
        Known() = default;  // knows nothing
        // The fields remembered for the file at `index` of the list as it is now, if any.
        // Each entry is taken once, and freed as it is; threads may take different ones.
        std::optional<QStringList> take(qsizetype index, const FileStamp& stamp);

    private:
        friend class InfoCache;
        Known(InfoCache& cache, QStringList paths);
        struct Packed {
            FileStamp stamp;
            QByteArray fields;
        };
        InfoCache* cache_ = nullptr;
        QStringList paths_;
        std::unique_ptr<std::mutex> mutex_;  // the entries and which windows were read
        std::vector<Packed> entries_;        // by index of the list; no stamp where nothing is known
        std::vector<bool> windowRead_;
    };
    Known knownOf(const QStringList& paths);
    // Remembers fields read from a file with that stamp; written by flush().
    void remember(const QString& path, const FileStamp& stamp, const QStringList& fields);
    // Whether enough waits to be written that it should be, before more comes.
    bool wantsFlush();
    // Writes what was remembered since the last flush, in one transaction.
    void flush();

    // The cache the bulk readers of this process use; null when none is installed.
    static InfoCache* current();
    // Installs a cache for the life of a scope.
    class Installed {
    public:
        explicit Installed(InfoCache& cache);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        InfoCache* previous_;
    };

private:
    struct Entry {
        FileStamp stamp;
        QStringList fields;
    };
    enum class Opening { Open, Unavailable, Unusable };
    enum class Written { Yes, No, Damaged };
    // Opens the file at first use; false when the cache cannot be had.
    bool ready();
    Opening openFile();
    // Replaces a damaged or foreign file by an empty one; at the first use, or with both
    // mutexes held.
    void renew();
    void damaged(const SqlError& error);
    Written write(const QHash<QString, Entry>& batch);
    void prepare();
    void disable();
    // Puts what is remembered of the paths from `first` on (a window of the list) into
    // `entries`, by their index.
    void readWindow(const QStringList& paths, qsizetype first, qsizetype count, std::vector<Known::Packed>& entries);

    QString file_;
    qint64 settleNs_;
    std::mutex mutex_;  // the reading connection and the pending entries
    bool tried_ = false;
    SqlConnection connection_;
    std::mutex writeMutex_;
    SqlConnection writer_;
    std::unique_ptr<SqlStatement> store_;
    QHash<QString, Entry> pending_;
    std::atomic<bool> damaged_ = false;
    qsizetype flushAt_;  // pending entries that ask for a flush
};
