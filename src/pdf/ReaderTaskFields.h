#pragma once

#include "ReaderTask.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The names both sides of a reader task use on the line.
namespace ReaderTask {

inline const QString kDo = QStringLiteral("do");
inline const QString kPath = QStringLiteral("path");
inline const QString kPassword = QStringLiteral("password");
inline const QString kPage = QStringLiteral("page");
inline const QString kOcr = QStringLiteral("ocr");                // the task's languages
inline const QString kOcrPages = QStringLiteral("ocrPages");      // the pages OCR read
inline const QString kOcrProblem = QStringLiteral("ocrProblem");  // why it could not

// The answer to a task qpdf answers alone (information, measures); nothing for one that
// reads page content.
std::optional<QJsonObject> qpdfAnswer(const QJsonObject& task);

// Set by answerInThisProcess, which lives with the answers: a program that never calls it
// links none of the page reading code.
extern QJsonObject (*answererHere)(const QJsonObject&);

inline const char* statusName(PageTexts::Status status)
{
    switch (status) {
    case PageTexts::Ok: return "ok";
    case PageTexts::NeedsPassword: return "password";
    case PageTexts::NoSuchPage: return "nopage";
    case PageTexts::Unreadable: break;
    }
    return "unreadable";
}

}  // namespace ReaderTask
