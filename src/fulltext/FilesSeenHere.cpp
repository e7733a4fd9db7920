/*
 * Outside a server, dropping is always allowed. On a server, the file's folder must exist and
 * contain at least one entry, hidden or system ones included.
 */
#include "FilesSeenHere.h"

#include "core/db/SqlConnection.h"

#include <QDir>
#include <QFileInfo>

bool MayDropPagesOf(SqlConnection& db, const QString& path)
{
    if (!db.onServer())
        return true;
    const QDir folder = QFileInfo(path).dir();
    return folder.exists() && !folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}
