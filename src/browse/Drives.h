#pragma once

#include <QStringList>

// The places to browse from: the home folder, the file-system root, and mounted network
// file systems (drive letters on Windows). Pseudo and removable file systems are left out.
QStringList LocalRoots();

// The name a root shows as a category: a drive letter alone, "/" for the root, and any
// other folder's own name.
QString RootDisplayName(const QString& folder);
