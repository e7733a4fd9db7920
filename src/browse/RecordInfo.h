#pragma once

#include "core/RecordColumn.h"
#include "pdf/PdfInfoRow.h"

// Copies a PDF information row into a record's columns: file facts, document
// information, security level and page count; the attribute text too when asked.
void ApplyPdfInfo(RecordRow& row, const PdfInfoRow& info, bool withAttribute);
