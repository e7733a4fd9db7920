#pragma once

#include <QString>

#include <QtGlobal>

// What one look at a file tells (a statx, and whether this user may write it): enough for
// the row of its facts and for its stamp, so that a refresh of many files asks the file
// system about each file once.
struct FileLook {
    bool exists = false;   // anything is there
    bool regular = false;  // a plain file
    bool readOnly = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    qint64 accessedNs = 0;
    qint64 bornNs = 0;  // the status change time where the file system keeps no birth time

    static FileLook of(const QString& path);
};

// What the file system says of a file: while size, modification and change time all
// stay, its contents are taken to be the same.
struct FileStamp {
    qint64 size = -1;  // -1: no such file
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    static FileStamp of(const QString& path) { return of(FileLook::of(path)); }
    static FileStamp of(const FileLook& look)
    {
        return look.regular ? FileStamp{look.size, look.modifiedNs, look.changedNs} : FileStamp{};
    }
    bool exists() const { return size >= 0; }
    bool operator==(const FileStamp&) const = default;
};
