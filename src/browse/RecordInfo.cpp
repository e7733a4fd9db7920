#include "RecordInfo.h"

#include <utility>

void ApplyPdfInfo(RecordRow& row, const PdfInfoRow& info, bool withAttribute)
{
    static const std::pair<PdfField, RecordColumn> copied[] = {
        {PdfField::Created, RecordColumn::Created},   {PdfField::Accessed, RecordColumn::Accessed},
        {PdfField::Modified, RecordColumn::Modified}, {PdfField::FileSize, RecordColumn::FileSize},
        {PdfField::Version, RecordColumn::Version},   {PdfField::Author, RecordColumn::Author},
        {PdfField::Title, RecordColumn::Title},       {PdfField::Subject, RecordColumn::Subject},
        {PdfField::Keywords, RecordColumn::Keywords}, {PdfField::Creator, RecordColumn::Creator},
        {PdfField::Producer, RecordColumn::Producer}, {PdfField::EncryptionLevel, RecordColumn::Security},
        {PdfField::PageCount, RecordColumn::Pages},
    };
    for (const auto& [field, column] : copied)
        row[column] = info[field];
    if (withAttribute)
        row[RecordColumn::Attribute] = info[PdfField::Attribute];
}
