#pragma once

#include "PdfInfoRow.h"
#include "PdfReadWorker.h"
#include "core/FileLook.h"

#include <QStringList>

#include <functional>

// Reads what the program shows about a PDF file. Never fails: a missing, unreadable or
// damaged file gives the defaults. A blank password is not used. Page content is never
// parsed.
PdfInfoRow ReadPdfInfo(const QString& path, const QString& password = QStringLiteral(" "));

// One file's row, read as the bulk reads read it: in a reader process, within the time
// limit, so a file that hangs the PDF engine costs the time limit and not the program.
// `waiting` runs every few milliseconds meanwhile, on the calling thread (a window keeps
// itself painted there).
PdfInfoRow ReadPdfInfoAside(const QString& path, const QString& password = {},
                            const std::function<void()>& waiting = {});

// The row of a file that could not be read: the defaults with the file's own facts.
PdfInfoRow UnreadablePdfInfo(const QString& path);
PdfInfoRow UnreadablePdfInfo(const QString& path, const FileLook& look);

// How a bulk read goes.
struct BulkRead {
    static BulkRead stoppedBy(std::function<bool()> keepGoing)
    {
        BulkRead how;
        how.keepGoing = std::move(keepGoing);
        return how;
    }

    std::function<bool()> keepGoing;  // asked between rows; false stops the work
    ReadLimits limits = ReadLimits::standard();
    QString password;      // tried on every file; blank: none
    int mostAhead = 4096;  // rows read and not yet applied, at most (about)
    // Told about each file a reader could not finish (it overran its time or died); the
    // file's row is the unreadable one.
    std::function<void(int index, const QString& reason)> problem;
    // Told, just before each row, what the file was like when it was looked at before its
    // read: a file changed since has newer information than its row.
    std::function<void(int index, const FileStamp& before)> stamped;
};

// Reads the rows of many files, one reader process per core (in this process when no
// reader program is to be had), and hands them to `apply` in list order, on the
// calling thread. Returns the number of rows applied.
int ReadPdfInfoInOrder(const QStringList& paths, const std::function<void(int index, const PdfInfoRow& row)>& apply,
                       const BulkRead& how = {});
