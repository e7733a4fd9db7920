#pragma once

#include "pdf/PdfInfoRow.h"

#include <QString>
#include <QStringList>

#include <functional>

class SqlQuery;
class Ui;

// What the build dialog shows while an index is built.
struct IndexBuildState {
    int totalFiles = 0;
    int totalPages = 0;
    int processedFiles = 0;
    int processedPages = 0;
    int currentPage = 0;
    int ocrPages = 0;        // of the pages processed, those read by OCR
    PdfInfoRow current;      // the file being read
    bool encrypted = false;  // it is encrypted: its text may come out wrong
    bool finished = false;   // the build is over; its closing message comes next
    QStringList leftOut;     // files whose pages were left out, each with why

    int percent() const;
};

struct IndexBuildRequest {
    QString indexName;
    QStringList files;         // the items' expansion, duplicates kept
    bool full = false;         // read every file again, changed or not
    bool retryFailed = false;  // read only the files the last build left out
};

enum class IndexBuildOutcome { Built, Stopped, Failed };

// Stores the page text of the index's files, one row per page that is not blank.
// Files no longer among the index's files lose their rows. A file whose size and time
// are those it had when its text was last taken is not read again unless the build is
// full. Each file is replaced in one transaction, so a stopped or failed build leaves
// every file either as it was or wholly new. A file that needs a user password asks for
// it through the password dialog, before any file is read, in list order. A file whose
// pages cannot be read (no password or a wrong one, a reader that gave up on it) keeps
// what the index held of it, is listed in the state's leftOut with why, and is read
// again next time. Every file read or left out records its outcome (IndexedFilesOf).
// An index with OCR languages has the pages without text read by OCR. A retry reads only
// the files the last build left out, removes nothing and leaves the index's date alone.
//
// `show` hears of every change; `keepGoing` false stops the build. The end stamps the
// index (but for a retry) and shows message 50; a stop shows 51; a failing statement
// shows 0.
[[nodiscard]] IndexBuildOutcome BuildIndex(SqlQuery& query, const IndexBuildRequest& request, Ui& ui,
                                           const std::function<void(const IndexBuildState&)>& show,
                                           const std::function<bool()>& keepGoing);

// The title the program shows while a file is read.
QString IndexBuildTitle(const QString& path);
