#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// What writing a file came to; `reason` says in plain words why it failed ("the disk is
// full").
struct [[nodiscard]] FileWritten {
    bool ok = false;
    QString reason;

    explicit operator bool() const { return ok; }
};

// Writes into the device it is given; throwing or leaving the device in error fails the write.
using FileProducer = std::function<void(QIODevice& out)>;
// Looks at the whole new file before it replaces anything: the reason it is not right, or
// nothing.
using FileCheck = std::function<std::optional<QString>(const QString& newFile)>;

// The one way the program writes a file the person owns. The content goes to a new file
// beside the target (through links, beside the file they point at), which is flushed,
// synced, measured against the bytes meant and checked; only then is it renamed over the
// target, keeping the target's permissions. A read-only target, another user's, or a link
// to nothing is refused. On any failure the target stays byte for byte as it was and the
// new file is removed.
FileWritten WriteWholeFile(const QString& target, const FileProducer& produce, const FileCheck& check = {});
// The same for content already in memory.
FileWritten WriteWholeFile(const QString& target, const QByteArray& content);
// Copies a file whole over `destination`, the same way.
FileWritten CopyFileWhole(const QString& source, const QString& destination);
// Removes what a writer of `target` killed before its end left beside it.
void RemoveUnfinishedWrites(const QString& target);
// How many files this process has replaced so far: while it stays the same, no file
// read earlier was changed by this program.
quint64 WholeFilesWritten();

// Fills a file just created and open for writing through `produce`, syncs it and compares
// its size with the bytes written; the caller removes the file when this fails.
FileWritten FillNewFile(int fd, const FileProducer& produce);

// The plain words for a system error number ("the disk is full").
QString WriteFailureReason(int error);
