#pragma once

#include "core/Msg.h"
#include "pdf/PdfInfoRow.h"

#include <QStringList>

#include <optional>
#include <vector>

class Ui;

// Pages of one PDF written as text or image files, one file per page, named header +
// page number + footer.
namespace PageConversion {

enum class Kind { Text, Bmp, Jpeg, Wmf, Emf, Eps, Png, Gif };
const QStringList& kindTexts();

// What the dialog shows once a file is chosen.
struct Loaded {
    PdfInfoRow info;
    QString header;  // the file name less its last four characters
    bool encrypted = false;
    bool asksPassword = false;  // a user-password file: the password row shows
    QString password;           // serves this conversion only
    bool canConvert = false;
};
// Reads the file; a user-password file asks for its password through `ui`.
Loaded load(const QString& path, Ui& ui);

// A range edit's value: above the count, below 1, or an unreadable count give 1.
int editValue(int value, const QString& pageCount);
// Why a header or footer cannot name files, or nothing: no path separators.
std::optional<QString> nameRefusal(const QString& part);

struct Request {
    QString path;
    QString folder;
    QString header;
    QString footer = QStringLiteral("output");
    QString password;
    Kind kind = Kind::Text;
    int from = 1;
    int to = 1;
    QString ocrLanguages;  // text: pages without text are read by OCR in these languages
};

struct PageFile {
    int page = 0;
    QString file;
    bool ok = true;             // false: the fallback text or picture was written
    QString reason;             // not ok: why the page could not be converted
    QString error;              // the file could not be written: why
    bool readerGaveUp = false;  // the page stalled or killed its reader
};

struct [[nodiscard]] Result {
    std::optional<Msg> shown;     // 45 without a folder
    QString invalid;              // a request that cannot run: why
    std::vector<PageFile> pages;  // page order
    bool cancelled = false;
    int written() const;
};

// The file name of one page.
QString pageFileName(const Request& request, int page);
// Converts the range, clamped to the file's pages, on every core, writing in page order.
Result convert(Request request, Ui& ui);

}  // namespace PageConversion
