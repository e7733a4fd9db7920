#pragma once

#include <QString>

#include <memory>
#include <string>

class QPDF;

// Opening files with qpdf. Every call throws on failure; callers at the library's edge
// turn that into their failure result.
namespace QpdfFile {

// Opens a file with a password (empty for none).
std::shared_ptr<QPDF> open(const QString& path, const std::string& password);
// Opens the structure of a file whose password is not known: the page tree, the version
// and the encryption dictionary (as "/Xncrypt" in the trailer) can be read; strings and
// streams stay encrypted.
std::shared_ptr<QPDF> openStructure(const QString& path);
// True when qpdf refused the password.
bool isPasswordError(const std::exception& error);
// The page count from the page tree's /Count, without walking every page.
int pageCount(QPDF& pdf);

}  // namespace QpdfFile
