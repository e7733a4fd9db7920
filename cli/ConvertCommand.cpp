/*
 * Runs the convert subcommand: loads a PDF, builds a PageConversion request from the options and
 * the loaded document, converts the chosen pages and reports each page file.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "tools/PageConversion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace PageConversion;

namespace {

// The index in this table becomes the Kind, so its order must follow Kind's enumerators.
constexpr const char* kTypes[] = {"txt", "bmp", "jpg", "wmf", "emf", "eps", "png", "gif"};

}  // namespace

int RunConvert(CliContext& context)
{
    Request request;
    request.path = context.args.first();
    if (context.isSet("type")) {
        const auto type = std::find(std::begin(kTypes), std::end(kTypes), context.value("type").toStdString());
        if (type == std::end(kTypes))
            return context.usageError();
        request.kind = static_cast<Kind>(type - std::begin(kTypes));
    }
    const Loaded loaded = load(request.path, context.ui);
    if (!loaded.canConvert) {
        context.ui.showMessage(Msg::CannotOpenFile);
        return 1;
    }
    // Without --header the header the document was loaded with is kept.
    request.header = context.isSet("header") ? context.value("header") : loaded.header;
    if (context.isSet("footer"))
        request.footer = context.value("footer");
    // The password that opened the document on load goes with the request.
    request.password = loaded.password;
    request.folder = context.value("out");
    const QString pages = loaded.info[PdfField::PageCount];
    request.from = editValue(context.isSet("from") ? context.value("from").toInt() : 1, pages);
    request.to = editValue(context.isSet("to") ? context.value("to").toInt() : 1, pages);
    if (context.isSet("ocr")) {
        // --ocr goes only with text output; any other kind is a usage error.
        if (request.kind != Kind::Text)
            return context.usageError();
        request.ocrLanguages = context.value("ocr");
    }

    const Result result = convert(request, context.ui);
    if (!result.invalid.isEmpty()) {
        context.err << "quillery-cli: " << result.invalid << '\n';
        return 1;
    }
    if (result.shown)
        return 1;
    QJsonArray json;
    bool allWritten = true;  // every page converted and written
    for (const PageFile& page : result.pages) {
        // A page counts as written only when it converted and its file was stored; a page that
        // failed to convert still gets a file saying so, listed with ok false.
        allWritten = allWritten && page.ok && page.error.isEmpty();
        if (!page.error.isEmpty())
            context.err << "not written: " << page.file << ": " << page.error << '\n';
        else if (!page.ok)
            context.err << "page " << page.page << " could not be converted (" << page.reason << "); " << page.file
                        << " says so\n";
        json.append(QJsonObject{{"page", page.page}, {"file", page.file}, {"ok", page.ok && page.error.isEmpty()}});
        // Plain output lists only files actually written, one per line.
        if (!context.isSet("json") && page.error.isEmpty())
            context.out << page.file << '\n';
    }
    if (context.isSet("json"))
        context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return allWritten ? 0 : 1;
}
