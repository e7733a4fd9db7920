/*
 * Answers the reader tasks that need only the library and qpdf, not page content. "info" returns a
 * file's information fields as a JSON array, and "measure" returns the first page's width and
 * height and the page count. qpdfAnswer picks by the task's kDo value and returns nothing for
 * other kinds, which answer then handles with poppler.
 */
#include "PdfInfoReader.h"
#include "PdfLibrary.h"
#include "ReaderTaskFields.h"

#include <QJsonArray>

// The answers qpdf gives alone: a file's information and its first page's measure. Any
// program can give them, the command line included.
namespace ReaderTask {

namespace {

QJsonObject measureAnswer(const QJsonObject& request)
{
    PdfLibrary library;
    const PdfLibrary::LoadResult loaded = library.Load(request.value(kPath).toString());
    // A file that does not load answers only loaded false. One that loads but stays locked answers
    // loaded and password true, with no measures.
    if (!loaded.document)
        return {{QStringLiteral("loaded"), false}};
    const QString password = request.value(kPassword).toString();
    if (loaded.status == PdfLibrary::LoadResult::NeedsPassword
        && (password.isEmpty() || library.SetPassword(password) == PdfLibrary::PasswordMatch::None))
        return {{QStringLiteral("loaded"), true}, {QStringLiteral("password"), true}};
    (void)library.SelectPage(1);  // a file without pages measures as an empty page
    library.SetMeasurementUnits(2);
    return {{QStringLiteral("loaded"), true},
            {QStringLiteral("width"), library.PageWidth()},
            {QStringLiteral("height"), library.PageHeight()},
            {QStringLiteral("count"), library.PageCount()}};
}

QJsonObject infoAnswer(const QJsonObject& request)
{
    const QString password = request.value(kPassword).toString();
    const PdfInfoRow row =
        ReadPdfInfo(request.value(kPath).toString(), password.isEmpty() ? QStringLiteral(" ") : password);
    QJsonArray fields;
    // The fields keep their order in the row.
    for (const QString& field : row.fields)
        fields.append(field);
    return {{QStringLiteral("row"), fields}};
}

}  // namespace

std::optional<QJsonObject> qpdfAnswer(const QJsonObject& task)
{
    const QString kind = task.value(kDo).toString();
    if (kind == QLatin1String("info"))
        return infoAnswer(task);
    if (kind == QLatin1String("measure"))
        return measureAnswer(task);
    return std::nullopt;
}

}  // namespace ReaderTask
