/*
 * Runs the merge and compress commands: each hands the command's positional paths and the
 * workspace to a PDF tool, then turns the tool's result into output lines or JSON and an exit
 * status. A tool failure gives status 1. For merge, an input that was skipped also gives status 1,
 * even when the output was written.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "core/Workspace.h"
#include "tools/PdfCompression.h"
#include "tools/PdfMerge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int RunMerge(CliContext& context)
{
    const auto workspace = context.workspace();
    context.ui.setFile(context.args.first());
    // Only the arguments after the first reach MergePdfs. The first reaches the tool only through
    // the ui's setFile call above.
    const MergeResult result = MergePdfs(*workspace, context.args.mid(1));
    for (const QString& skipped : result.skipped)
        context.err << "skipped: " << skipped << '\n';
    if (!result.failure.isEmpty())
        context.err << "quillery-cli: " << result.failure << '\n';
    if (!result.written)
        return 1;
    context.out << "merged: " << result.output << Qt::endl;
    // A written output with skipped inputs still exits 1, so a script can tell a partial merge
    // from a full one.
    return result.skipped.isEmpty() ? 0 : 1;
}

int RunCompress(CliContext& context)
{
    if (context.args.isEmpty()) {
        context.ui.showMessage(Msg::ChooseRecordFirst);
        return 1;
    }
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
            // Byte counts appear only for compressed files. Each file's reason goes to stderr, so
            // stdout stays one tab-separated line per file.
            if (f.result == CompressedFile::Compressed)
                context.out << '\t' << f.bytesBefore << " -> " << f.bytesAfter;
            context.out << '\n';
            if (!f.reason.isEmpty())
                context.err << f.file << ": " << f.reason << '\n';
        }
    }
    return result.failedAny() ? 1 : 0;
}
