#include "Drives.h"

#include <QDir>
#include <QStorageInfo>

namespace {

bool isNetworkFileSystem(const QByteArray& type)
{
    static const QByteArrayList network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ceph"};
    return network.contains(type);
}

}  // namespace

QStringList LocalRoots()
{
    QStringList roots{QDir::homePath()};
    for (const QFileInfo& drive : QDir::drives())
        if (!roots.contains(drive.absoluteFilePath()))
            roots << drive.absoluteFilePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && isNetworkFileSystem(volume.fileSystemType())
            && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    return roots;
}

QString RootOf(const QString& folder, const QStringList& roots)
{
    QString best;
    for (const QString& root : roots) {
        const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        if ((folder == root || folder.startsWith(inside)) && root.size() > best.size())
            best = root;
    }
    return best;
}

QString RootDisplayName(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (clean == QLatin1String("/"))
        return clean;
    if (clean.size() <= 3 && clean.size() >= 2 && clean.at(1) == QLatin1Char(':'))
        return clean.left(1);
    return QDir(clean).dirName();
}
