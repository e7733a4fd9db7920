/*
 * Gathers the places to browse from and works out which of them holds a folder. LocalDrives starts
 * from the home folder, adds each drive QDir reports and then each ready network mount, and skips
 * any path already listed. LocalRoots keeps just the paths, which RootOf and RootDisplayName then
 * work on.
 */
#include "Drives.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace {

bool isNetworkFileSystem(const QByteArray& type)
{
    // The volume's file-system type must equal one of these names exactly; any other type is not
    // counted as a network mount.
    static const QByteArrayList network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ceph"};
    return network.contains(type);
}

}  // namespace

QList<LocalRoot> LocalDrives()
{
    // The home folder goes in first, so a drive or mount at the same path is dropped rather than
    // listed twice.
    QList<LocalRoot> roots{{QDir::homePath(), false}};
    const auto known = [&roots](const QString& path) {
        return std::any_of(roots.begin(), roots.end(), [&](const LocalRoot& r) { return r.path == path; });
    };
    for (const QFileInfo& drive : QDir::drives())
        if (!known(drive.absoluteFilePath()))
            roots.push_back({drive.absoluteFilePath(), false});
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && isNetworkFileSystem(volume.fileSystemType())
            && !known(volume.rootPath()))
            roots.push_back({volume.rootPath(), true});
    return roots;
}

QStringList LocalRoots()
{
    QStringList paths;
    for (const LocalRoot& root : LocalDrives())
        paths << root.path;
    return paths;
}

QString RootOf(const QString& folder, const QStringList& roots)
{
    QString best;
    for (const QString& root : roots) {
        const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        // The trailing slash keeps "/home/us" from matching root "/home/u". With roots "/" and
        // "/home/u" and folder "/home/u/docs", both match and the longer "/home/u" wins.
        if ((folder == root || folder.startsWith(inside)) && root.size() > best.size())
            best = root;
    }
    return best;
}

QString RootDisplayName(const QString& folder)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (clean == QLatin1String("/"))
        return clean;
    // A two- or three-character path with a colon second, such as "C:" or "C:/", is a drive and
    // shows as its letter "C".
    if (clean.size() <= 3 && clean.size() >= 2 && clean.at(1) == QLatin1Char(':'))
        return clean.left(1);
    return QDir(clean).dirName();
}
