#pragma once

#include "PdfInfoRow.h"

#include <QStringList>

#include <functional>

// Reads what the program shows about a PDF file. Never fails: a missing, unreadable or
// damaged file gives the defaults. A blank password is not used. Page content is never
// parsed.
PdfInfoRow ReadPdfInfo(const QString& path, const QString& password = QStringLiteral(" "));

// Reads the rows of many files on every core and hands them to `apply` in list order,
// on the calling thread. `keepGoing`, asked between rows, stops the work when it says
// false. Returns the number of rows applied.
int ReadPdfInfoInOrder(const QStringList& paths, const std::function<void(int index, const PdfInfoRow& row)>& apply,
                       const std::function<bool()>& keepGoing = {});
