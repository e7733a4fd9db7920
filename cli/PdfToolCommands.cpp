#include "CliCommand.h"
#include "Commands.h"
#include "core/MessageCatalogue.h"
#include "core/Workspace.h"
#include "tools/PdfCompression.h"
#include "tools/PdfMerge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The closing message: 52 and 58 on stdout; 48 and 62, which warn, on stderr, as every
// message does beside JSON output.
void printClosing(CliContext& context, Msg message)
{
    if (message == Msg::MergedWithEncrypted || message == Msg::CompressedWithEncrypted || context.isSet("json"))
        context.err << "message " << MessageNumber(message) << ": " << MessageCatalogue::find(message)->text << '\n';
    else
        context.printOutcome(message);
}

}  // namespace

int runMerge(CliContext& context)
{
    const auto workspace = context.workspace();
    context.ui.setFile(context.args.first());
    const MergeResult result = MergePdfs(*workspace, context.args.mid(1));
    if (!result.ran) {
        if (result.message)
            context.ui.showMessage(*result.message);  // 53; otherwise the question went unanswered
        return 1;
    }
    for (const QString& skipped : result.skipped)
        context.err << "skipped: " << skipped << '\n';
    if (!result.failure.isEmpty()) {
        context.err << "quillery-cli: " << result.failure << '\n';
        return 1;
    }
    if (!result.message)
        return 1;
    if (*result.message == Msg::SelectTwoPdfs) {
        context.ui.showMessage(*result.message);
        return 1;
    }
    printClosing(context, *result.message);
    context.out << "merged: " << result.output << Qt::endl;
    return 0;
}

int runCompress(CliContext& context)
{
    const auto workspace = context.workspace();
    const CompressionResult result = CompressPdfs(*workspace, context.args);
    if (context.isSet("json")) {
        QJsonArray files;
        for (const CompressedFile& f : result.files)
            files.append(QJsonObject{{"file", f.file},
                                     {"result", CompressionResultName(f.result)},
                                     {"bytesBefore", f.bytesBefore},
                                     {"bytesAfter", f.bytesAfter},
                                     {"reason", f.reason}});
        context.out << QJsonDocument(files).toJson(QJsonDocument::Indented);
    } else {
        for (const CompressedFile& f : result.files) {
            context.out << CompressionResultName(f.result) << '\t' << f.file;
            if (f.result == CompressedFile::Compressed)
                context.out << '\t' << f.bytesBefore << " -> " << f.bytesAfter;
            context.out << '\n';
            if (!f.reason.isEmpty())
                context.err << f.file << ": " << f.reason << '\n';
        }
    }
    if (result.message)
        printClosing(context, *result.message);
    return result.failedAny() ? 1 : 0;
}
