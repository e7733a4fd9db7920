#pragma once

#include "pdf/PdfInfoRow.h"

#include <QStringList>

// The list of the files one index item stands for: its column titles, a file's fields
// under them, and the total line.
QStringList IncludedFileColumns();
QStringList IncludedFileFields(const PdfInfoRow& row);
QString IncludedFilesTotal(qsizetype count);
