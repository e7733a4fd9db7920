#include "PageRenderer.h"
#include "PdfLibrary.h"
#include "ReaderTaskFields.h"

#include "core/WholeFileWrite.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

#include <memory>

// The reader's side of the tasks: what reads page content. Only the programs that link
// poppler hold it.
namespace ReaderTask {

namespace {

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

QJsonObject textAnswer(const QJsonObject& request)
{
    const PageRenderer& document = openDocument(request.value(kPath).toString(), request.value(kPassword).toString());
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
    const PageRenderer& document = openDocument(request.value(kPath).toString(), request.value(kPassword).toString());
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

// Counted afresh: a file replaced by another of the same size and time would otherwise
// be counted as the one opened before.
QJsonObject countAnswer(const QJsonObject& request)
{
    return {{QStringLiteral("count"),
             PageRenderer(request.value(kPath).toString(), request.value(kPassword).toString()).pageCount()}};
}

}  // namespace

QJsonObject answer(const QJsonObject& task)
{
    if (std::optional<QJsonObject> structure = qpdfAnswer(task))
        return std::move(*structure);
    const QString kind = task.value(kDo).toString();
    if (kind == QLatin1String("text"))
        return textAnswer(task);
    if (kind == QLatin1String("render"))
        return renderAnswer(task);
    if (kind == QLatin1String("count"))
        return countAnswer(task);
    return {};
}

void answerInThisProcess()
{
    answererHere = &answer;
}

}  // namespace ReaderTask
