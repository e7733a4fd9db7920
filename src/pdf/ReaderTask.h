#pragma once

#include "PdfInfoRow.h"

#include <QJsonObject>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// The work a reader process does for the program, one line of JSON each way: a file's
// information, its page text, or one page drawn into an image file. What reads page
// content runs there, so that a hostile file costs its own limits and never the program.
namespace ReaderTask {

// The tasks. A blank password is not used.
QJsonObject info(const QString& path, const QString& password);
// The text of one page, or of every page when `page` is 0. With OCR languages ("eng",
// "eng+deu"), a page whose text layer holds no words is drawn and read by OCR.
QJsonObject text(const QString& path, const QString& password, int page = 0, const QString& ocrLanguages = {});
// One page drawn at `dpi` in a format of PdfLibrary::RenderFormat and written whole to
// `target`.
QJsonObject render(const QString& path, const QString& password, int page, int format, int dpi, const QString& target);

// The first page's size and the page count, as the preview lays a file out.
QJsonObject measure(const QString& path, const QString& password);
// Poppler's page count, which its repairs find where qpdf finds no pages.
QJsonObject pageCount(const QString& path, const QString& password);

// How a reader ends when a task needed more memory than it may use.
inline constexpr int kOutOfMemoryExit = 3;

// A task or an answer as its line on the pipe.
QByteArray lineOf(const QJsonObject& message);

// The reader's side: the answer to one task. The document a text or image task opened
// stays open for the next task on the same file. Only the programs that link poppler
// (the reader, the window) hold it.
QJsonObject answer(const QJsonObject& task);
// Lets this process answer every task itself, where no reader process can be started and
// where a reader would read for itself. A program that holds the answers calls it at
// start; any other answers only what qpdf answers alone (information, measures).
void answerInThisProcess();
// Whether this process answers tasks that read page content.
bool answersPageContentHere();
// This process's own answer to a task; nothing when it cannot give one.
std::optional<QJsonObject> answeredHere(const QJsonObject& task);

// What a text task found.
struct PageTexts {
    enum Status { Ok, NeedsPassword, Unreadable, NoSuchPage };
    Status status = Unreadable;
    int pageCount = 0;
    std::vector<QString> pages;  // the text of each page asked for; empty for a page that gave none
    std::vector<bool> byOcr;     // for each of those, whether its text was read by OCR
    QString ocrProblem;          // why OCR could not read pages, when it could not
};
PageTexts pageTextsOf(const QJsonObject& answer);

// What a render task did: whether the page was drawn, and why its file could not be
// written when it was drawn but not written.
struct Rendered {
    bool drawn = false;
    QString writeError;
};
Rendered renderedOf(const QJsonObject& answer);

// What a measure task found: nothing when the file did not load.
struct PageMeasure {
    QSizeF firstPageInches;
    int pageCount = 0;
    bool needsPassword = false;  // and the password given, if any, does not open it
};
std::optional<PageMeasure> pageMeasureOf(const QJsonObject& answer);

// What a page count task found: 0 when the file did not load.
int pageCountOf(const QJsonObject& answer);

// The row an information task gave; nothing when the answer holds none.
std::optional<PdfInfoRow> rowOf(const QJsonObject& answer);

}  // namespace ReaderTask
