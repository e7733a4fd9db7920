#pragma once

#include <QString>

#include <memory>
#include <string>

class QPDF;

// Opening files with qpdf. Every call throws on failure; callers at the library's edge
// turn that into their failure result.
namespace QpdfFile {

// True when "%PDF-" stands in the file's first 1,024 bytes, as in every PDF file. Anything
// else is refused before a parser spends time on it.
bool hasPdfHeader(const QString& path);

// Opens a PDF file with a password (empty for none).
std::shared_ptr<QPDF> open(const QString& path, const std::string& password);

// Opens the structure of a file whose password is not known: the page tree, the version
// and the encryption dictionary (as "/Xncrypt" in the trailer) can be read; strings and
// streams stay encrypted. The file is mapped, not copied.
std::shared_ptr<QPDF> openStructure(const QString& path);

// A file opened for reading its facts: with the password when it opens the file, else
// without one (an owner password only guards changes), else its structure alone.
struct Opened {
    std::shared_ptr<QPDF> pdf;
    bool locked = false;           // structure only: the password is not known
    bool withoutPassword = false;  // it opened with the empty password
};
Opened openForReading(const QString& path, const std::string& password);

// True when qpdf refused the password.
bool isPasswordError(const std::exception& error);

// The number of pages the page tree holds, whatever its /Count claims.
int pageCount(QPDF& pdf);

// The file written again in memory, decrypted with `password` (empty for none), with no
// page cropped: each page shows its whole media box.
std::string uncropped(const QString& path, const std::string& password);

// The PDF version: the later of the header's and the catalog's /Version, as readers take it.
QString version(QPDF& pdf);

}  // namespace QpdfFile
