#pragma once

#include <QString>
#include <QStringList>

// The languages OCR reads in, as Tesseract names them and joins them: "eng", "eng+deu".

// The language data installed for Tesseract, by name.
QStringList InstalledOcrLanguages();
// Why `languages` cannot be used (a malformed list, or data that is not installed); empty
// when it can.
QString OcrLanguagesProblem(const QString& languages);
