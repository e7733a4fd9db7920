#include "PageOcr.h"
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

// The OCR engine for these languages, kept for the next task: starting Tesseract costs
// more than reading a page. Nothing when no languages are asked for.
PageOcr* ocrFor(const QString& languages)
{
    thread_local std::unique_ptr<PageOcr> engine;
    if (languages.isEmpty())
        return nullptr;
    if (!engine || engine->languages() != languages)
        engine = std::make_unique<PageOcr>(languages);
    return engine.get();
}

QJsonObject textAnswer(const QJsonObject& request)
{
    const PageRenderer& document = openDocument(request.value(kPath).toString(), request.value(kPassword).toString());
    const int asked = request.value(kPage).toInt();
    const int count = document.pageCount();
    PageTexts::Status status = PageTexts::Ok;
    QJsonObject answer;
    QJsonArray pages, byOcr;
    QString ocrProblem;  // why a page without text could not be read by OCR
    if (!document.isOpen()) {
        status = document.text(1).status == PdfLibrary::PageText::NeedsPassword ? PageTexts::NeedsPassword
                                                                                : PageTexts::Unreadable;
    } else if (asked < 0 || asked > count) {
        status = PageTexts::NoSuchPage;
    } else {
        PageOcr* ocr = ocrFor(request.value(kOcr).toString());
        for (int page = asked == 0 ? 1 : asked; page <= (asked == 0 ? count : asked); ++page) {
            const PdfLibrary::PageText text = document.text(page);
            QString words = text.status == PdfLibrary::PageText::Ok ? text.text : QString();
            // A page whose text layer holds no words is most likely a scan.
            if (ocr && words.trimmed().isEmpty()) {
                const int dpi = PageOcr::dpiFor(document.pageSize(page));
                const QImage image = ocr->problem().isEmpty() ? document.image(page, dpi) : QImage();
                if (!ocr->problem().isEmpty())
                    ocrProblem = ocr->problem();
                else if (image.isNull())
                    ocrProblem = QStringLiteral("page %1 could not be drawn for OCR").arg(page);
                else
                    words = ocr->read(image, dpi);
                if (!words.trimmed().isEmpty())
                    byOcr.append(static_cast<int>(pages.size()) + 1);
            }
            pages.append(words);
        }
        if (!ocrProblem.isEmpty())
            answer.insert(kOcrProblem, ocrProblem);
    }
    answer.insert(QStringLiteral("status"), QString::fromLatin1(statusName(status)));
    answer.insert(QStringLiteral("count"), count);
    answer.insert(QStringLiteral("pages"), pages);
    if (!byOcr.isEmpty())
        answer.insert(kOcrPages, byOcr);
    return answer;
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
