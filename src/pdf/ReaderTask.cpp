#include "ReaderTask.h"

#include "PageRenderer.h"
#include "PdfInfoReader.h"
#include "PdfLibrary.h"

#include "core/WholeFileWrite.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

#include <memory>

namespace ReaderTask {

namespace {

const QString kDo = QStringLiteral("do");
const QString kPath = QStringLiteral("path");
const QString kPassword = QStringLiteral("password");
const QString kPage = QStringLiteral("page");

QJsonObject task(const QString& kind, const QString& path, const QString& password)
{
    QJsonObject request{{kDo, kind}, {kPath, path}};
    if (!password.trimmed().isEmpty())
        request.insert(kPassword, password);
    return request;
}

// The document the last text or image task opened: a conversion asks for its pages one
// by one, and opening a large file for each would cost more than drawing the page.
const PageRenderer& openDocument(const QString& path, const QString& password)
{
    struct Opened {
        QString path, password;
        qint64 size = -1;
        QDateTime modified;
        std::unique_ptr<PageRenderer> renderer;
    };
    thread_local Opened opened;
    const QFileInfo file(path);
    if (!opened.renderer || opened.path != path || opened.password != password || opened.size != file.size()
        || opened.modified != file.lastModified()) {
        opened.renderer.reset();  // one document at a time
        opened = {path, password, file.size(), file.lastModified(), std::make_unique<PageRenderer>(path, password)};
    }
    return *opened.renderer;
}

const char* statusName(PageTexts::Status status)
{
    switch (status) {
    case PageTexts::Ok: return "ok";
    case PageTexts::NeedsPassword: return "password";
    case PageTexts::NoSuchPage: return "nopage";
    case PageTexts::Unreadable: break;
    }
    return "unreadable";
}

QJsonObject textAnswer(const QJsonObject& request)
{
    const PageRenderer& document =
        openDocument(request.value(kPath).toString(), request.value(kPassword).toString());
    const int asked = request.value(kPage).toInt();
    const int count = document.pageCount();
    PageTexts::Status status = PageTexts::Ok;
    QJsonArray pages;
    if (!document.isOpen()) {
        status = document.text(1).status == PdfLibrary::PageText::NeedsPassword ? PageTexts::NeedsPassword
                                                                                 : PageTexts::Unreadable;
    } else if (asked < 0 || asked > count) {
        status = PageTexts::NoSuchPage;
    } else {
        for (int page = asked == 0 ? 1 : asked; page <= (asked == 0 ? count : asked); ++page) {
            const PdfLibrary::PageText text = document.text(page);
            pages.append(text.status == PdfLibrary::PageText::Ok ? text.text : QString());
        }
    }
    return {{QStringLiteral("status"), QString::fromLatin1(statusName(status))},
            {QStringLiteral("count"), count},
            {QStringLiteral("pages"), pages}};
}

QJsonObject renderAnswer(const QJsonObject& request)
{
    const PageRenderer& document =
        openDocument(request.value(kPath).toString(), request.value(kPassword).toString());
    const std::optional<QByteArray> image =
        document.render(request.value(kPage).toInt(), request.value(QStringLiteral("format")).toInt(),
                        request.value(QStringLiteral("dpi")).toInt(), 100);
    QJsonObject answer{{QStringLiteral("drawn"), image.has_value()}};
    if (image) {
        if (const FileWritten written = WriteWholeFile(request.value(QStringLiteral("target")).toString(), *image);
            !written)
            answer.insert(QStringLiteral("error"), written.reason);
    }
    return answer;
}

QJsonObject measureAnswer(const QJsonObject& request)
{
    PdfLibrary library;
    const PdfLibrary::LoadResult loaded = library.Load(request.value(kPath).toString());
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
    for (const QString& field : row.fields)
        fields.append(field);
    return {{QStringLiteral("row"), fields}};
}

}  // namespace

QJsonObject info(const QString& path, const QString& password)
{
    return task(QStringLiteral("info"), path, password);
}

QJsonObject text(const QString& path, const QString& password, int page)
{
    QJsonObject request = task(QStringLiteral("text"), path, password);
    request.insert(kPage, page);
    return request;
}

QJsonObject render(const QString& path, const QString& password, int page, int format, int dpi,
                   const QString& target)
{
    QJsonObject request = task(QStringLiteral("render"), path, password);
    request.insert(kPage, page);
    request.insert(QStringLiteral("format"), format);
    request.insert(QStringLiteral("dpi"), dpi);
    request.insert(QStringLiteral("target"), target);
    return request;
}

QJsonObject measure(const QString& path, const QString& password)
{
    return task(QStringLiteral("measure"), path, password);
}

QJsonObject answer(const QJsonObject& task)
{
    const QString kind = task.value(kDo).toString();
    if (kind == QLatin1String("measure"))
        return measureAnswer(task);
    if (kind == QLatin1String("text"))
        return textAnswer(task);
    if (kind == QLatin1String("render"))
        return renderAnswer(task);
    return infoAnswer(task);
}

PageTexts pageTextsOf(const QJsonObject& answer)
{
    PageTexts texts;
    const QString status = answer.value(QStringLiteral("status")).toString();
    for (const PageTexts::Status s :
         {PageTexts::Ok, PageTexts::NeedsPassword, PageTexts::NoSuchPage, PageTexts::Unreadable})
        if (status == QLatin1String(statusName(s)))
            texts.status = s;
    texts.pageCount = answer.value(QStringLiteral("count")).toInt();
    for (const QJsonValue page : answer.value(QStringLiteral("pages")).toArray())
        texts.pages.push_back(page.toString());
    return texts;
}

Rendered renderedOf(const QJsonObject& answer)
{
    return {answer.value(QStringLiteral("drawn")).toBool(), answer.value(QStringLiteral("error")).toString()};
}

std::optional<PageMeasure> pageMeasureOf(const QJsonObject& answer)
{
    if (!answer.value(QStringLiteral("loaded")).toBool())
        return std::nullopt;
    return PageMeasure{
        QSizeF(answer.value(QStringLiteral("width")).toDouble(), answer.value(QStringLiteral("height")).toDouble()),
        answer.value(QStringLiteral("count")).toInt(), answer.value(QStringLiteral("password")).toBool()};
}

std::optional<PdfInfoRow> rowOf(const QJsonObject& answer)
{
    const QJsonArray fields = answer.value(QStringLiteral("row")).toArray();
    if (fields.size() != PdfInfoRow::size())
        return std::nullopt;
    PdfInfoRow row;
    for (int i = 0; i < PdfInfoRow::size(); ++i)
        row.fields[static_cast<size_t>(i)] = fields.at(i).toString();
    return row;
}

}  // namespace ReaderTask
