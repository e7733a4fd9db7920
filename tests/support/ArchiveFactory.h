#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Archives made at run time for tests: ZIP with libarchive, RAR 4 and RAR 5 written by
// hand with stored (uncompressed) members, which libarchive reads.
namespace ArchiveFactory {

struct Member {
    enum Type { File, Folder, Link, EncryptedFile };  // one encrypted member encrypts the archive
    QString name;
    QByteArray content;  // a link's target for Link
    Type type = File;
};

QString zip(const QString& path, const std::vector<Member>& members);
QString rar4(const QString& path, const std::vector<Member>& members);
QString rar5(const QString& path, const std::vector<Member>& members);

}  // namespace ArchiveFactory
