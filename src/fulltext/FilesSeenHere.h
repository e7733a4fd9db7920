#pragma once

#include <QString>

class SqlConnection;

// Whether this program may drop what an index holds of a file because the file is gone or
// no longer listed here. A shared catalogue's page text is the team's, and other members
// may see folders this machine does not: only a file whose folder is here, and not empty
// (an empty folder may be a share that is not mounted here), is judged. A home's own page
// text judges every file.
bool MayDropPagesOf(SqlConnection& db, const QString& path);
