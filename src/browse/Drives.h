#pragma once

#include <QStringList>

// The places to browse from: the home folder, the file-system root, and mounted network
// file systems (drive letters on Windows). Pseudo and removable file systems are left out.
QStringList LocalRoots();
struct LocalRoot {
    QString path;
    bool network = false;
};
QList<LocalRoot> LocalDrives();

// The longest of `roots` that is `folder` or holds it; empty when none does.
QString RootOf(const QString& folder, const QStringList& roots);

// The name a root shows as a category: a drive letter alone, "/" for the root, and any
// other folder's own name.
QString RootDisplayName(const QString& folder);
