#include "RecordInfo.h"

#include <QSet>

#include <mutex>
#include <utility>

namespace {

constexpr qsizetype kMostShared = 4096;

// One copy of a text many records hold (sizes, versions, producers, security): at
// 50,000 records separate copies cost tens of megabytes.
QString shared(const QString& text)
{
    static std::mutex mutex;
    static QSet<QString> pool;
    std::lock_guard lock(mutex);
    if (const auto known = pool.constFind(text); known != pool.cend())
        return *known;
    if (pool.size() < kMostShared)
        pool.insert(text);
    return text;
}

}  // namespace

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
    static const RecordColumn oftenAlike[] = {RecordColumn::FileSize, RecordColumn::Version,  RecordColumn::Creator,
                                              RecordColumn::Producer, RecordColumn::Security, RecordColumn::Pages};
    // A text that did not change keeps its copy: most refreshed rows say what the
    // catalogue held, and swapping equal copies made by reader threads costs the
    // memory of both.
    const auto put = [&row](RecordColumn column, const QString& text) {
        if (row[column] != text)
            row[column] = text;
    };
    for (const auto& [field, column] : copied)
        put(column, info[field]);
    for (const RecordColumn column : oftenAlike)
        row[column] = shared(row[column]);
    if (withAttribute)
        put(RecordColumn::Attribute, shared(info[PdfField::Attribute]));
}
