/*
 * Builds the JSON tasks sent to a reader process and turns its answers back into typed results.
 * Each task starts from task(), which sets the kind under kDo and the path, and then gains the
 * fields its kind needs. lineOf writes a task or an answer as one compact JSON line. answeredHere
 * lets this process answer a task itself, through answererHere when it is set and otherwise
 * through qpdfAnswer. The readers of answers accept missing keys and fall back to zero, false,
 * empty or the Unreadable status.
 */
#include "ReaderTask.h"

#include "ReaderTaskFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ReaderTask {

// Null until something sets it; answersPageContentHere and answeredHere both test it on each call,
// so setting it later changes how later tasks are answered.
QJsonObject (*answererHere)(const QJsonObject&) = nullptr;

namespace {

QJsonObject task(const QString& kind, const QString& path, const QString& password)
{
    QJsonObject request{{kDo, kind}, {kPath, path}};
    // A password made only of spaces adds no key at all, so the reader sees no password rather
    // than a blank one.
    if (!password.trimmed().isEmpty())
        request.insert(kPassword, password);
    return request;
}

}  // namespace

QJsonObject info(const QString& path, const QString& password)
{
    return task(QStringLiteral("info"), path, password);
}

QJsonObject text(const QString& path, const QString& password, int page, const QString& ocrLanguages)
{
    QJsonObject request = task(QStringLiteral("text"), path, password);
    request.insert(kPage, page);
    // Empty languages add no kOcr key, so the task carries no OCR languages.
    if (!ocrLanguages.isEmpty())
        request.insert(kOcr, ocrLanguages);
    return request;
}

QJsonObject render(const QString& path, const QString& password, int page, int format, int dpi, const QString& target)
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

QJsonObject pageCount(const QString& path, const QString& password)
{
    return task(QStringLiteral("count"), path, password);
}

QByteArray lineOf(const QJsonObject& message)
{
    // Compact output holds no raw line breaks, so the added newline is the only one and marks
    // where the message ends on the pipe.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

bool answersPageContentHere()
{
    return answererHere != nullptr;
}

std::optional<QJsonObject> answeredHere(const QJsonObject& task)
{
    // Without an answerer only qpdfAnswer is asked, and it gives nothing for a task that reads
    // page content.
    return answererHere ? std::optional(answererHere(task)) : qpdfAnswer(task);
}

PageTexts pageTextsOf(const QJsonObject& answer)
{
    PageTexts texts;
    const QString status = answer.value(QStringLiteral("status")).toString();
    // Each status is tried against its statusName; when none matches, including a missing status,
    // the default Unreadable stays.
    for (const PageTexts::Status s :
         {PageTexts::Ok, PageTexts::NeedsPassword, PageTexts::NoSuchPage, PageTexts::Unreadable})
        if (status == QLatin1String(statusName(s)))
            texts.status = s;
    texts.pageCount = answer.value(QStringLiteral("count")).toInt();
    for (const QJsonValue page : answer.value(QStringLiteral("pages")).toArray())
        texts.pages.push_back(page.toString());
    // byOcr is sized to pages so that both share indexes; kOcrPages holds 1-based positions, and
    // any outside 1..pages.size() is ignored. With three pages and ocrPages [2, 5], only byOcr[1]
    // is set.
    texts.byOcr.resize(texts.pages.size());
    for (const QJsonValue page : answer.value(kOcrPages).toArray())
        if (const int at = page.toInt(); at >= 1 && at <= static_cast<int>(texts.byOcr.size()))
            texts.byOcr[static_cast<size_t>(at - 1)] = true;
    texts.ocrProblem = answer.value(kOcrProblem).toString();
    return texts;
}

Rendered renderedOf(const QJsonObject& answer)
{
    return {answer.value(QStringLiteral("drawn")).toBool(), answer.value(QStringLiteral("error")).toString()};
}

std::optional<PageMeasure> pageMeasureOf(const QJsonObject& answer)
{
    // A missing or false "loaded" gives nothing, even when a width and height are present.
    if (!answer.value(QStringLiteral("loaded")).toBool())
        return std::nullopt;
    return PageMeasure{
        QSizeF(answer.value(QStringLiteral("width")).toDouble(), answer.value(QStringLiteral("height")).toDouble()),
        answer.value(QStringLiteral("count")).toInt(), answer.value(QStringLiteral("password")).toBool()};
}

int pageCountOf(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("count")).toInt();
}

std::optional<PdfInfoRow> rowOf(const QJsonObject& answer)
{
    const QJsonArray fields = answer.value(QStringLiteral("row")).toArray();
    // The row must hold exactly PdfInfoRow::size() entries; a missing "row" reads as an empty
    // array and gives nothing. Entries that are not strings become empty fields.
    if (fields.size() != PdfInfoRow::size())
        return std::nullopt;
    PdfInfoRow row;
    for (int i = 0; i < PdfInfoRow::size(); ++i)
        row.fields[static_cast<size_t>(i)] = fields.at(i).toString();
    return row;
}

}  // namespace ReaderTask
