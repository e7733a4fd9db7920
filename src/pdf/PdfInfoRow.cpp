/*
 * Turns a field number into its column label from a fixed table kept in PdfField order, so index 6
 * gives the page-count label.
 */
#include "PdfInfoRow.h"

QString PdfInfoRow::label(int index)
{
    static const std::array<const char*, kPdfFieldCount> labels = {
        "Title(Record)",
        "Path(PDF)",
        "Title(PDF)",
        "Subject(PDF)",
        "Author(PDF)",
        "Version(PDF)",
        "Page Count(PDF)",
        "Keywords",
        "Creator",
        "Producer",
        "Security Method",
        "User Password",
        "Master Password",
        "Printing",
        "Changing the Document",
        "Content Copying or Extraction",
        "Authoring Comments and Form Fields",
        "Form Field Fill-in or Signing",
        "Content Accessibility Enabled",
        "Document Assembly",
        "Encryption Level",
        "File Size",
        "Created Date",
        "Modified Date",
        "Accessed Date",
        "Attribute",
        " ",
        "Encrypt",
        "Valid",
    };
    // A negative index is caught here before the cast to size_t, which would otherwise turn it
    // into a huge offset; anything outside 0 to 28 gives an empty string.
    if (index < 0 || index >= kPdfFieldCount)
        return {};
    return QString::fromLatin1(labels[static_cast<size_t>(index)]);
}
