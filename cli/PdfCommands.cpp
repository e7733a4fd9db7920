/*
 * Two commands that read a single PDF: info prints its metadata fields, and text prints the text
 * of one page. Both read the document password first; if that fails through the ui, the file is
 * never opened and the status is 1.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfReadWorker.h"
#include "pdf/ReaderTask.h"

#include <QJsonArray>
#include <QJsonDocument>

int RunInfo(CliContext& context)
{
    const QString password = context.documentPassword();
    if (context.ui.failed())
        return 1;
    const PdfInfoRow row = ReadPdfInfo(context.args.first(), password);
    if (context.isSet("json")) {
        QJsonArray fields;
        for (const QString& field : row.fields)
            fields.append(field);
        context.out << QJsonDocument(fields).toJson(QJsonDocument::Indented);
        return 0;
    }
    // Labels come from PdfInfoRow by position, so the text lines follow the same order as the JSON
    // array.
    for (int i = 0; i < PdfInfoRow::size(); ++i)
        context.out << PdfInfoRow::label(i) << ": " << TerminalText(row.at(i)) << '\n';
    return 0;
}

int RunText(CliContext& context)
{
    const QString password = context.documentPassword();
    if (context.ui.failed())
        return 1;
    bool pageOk = false;
    const int page = context.args.value(1).toInt(&pageOk);
    // Pages are 1-based. A missing, non-numeric, zero or negative page is a usage error.
    if (!pageOk || page < 1)
        return context.usageError();
    const QString& path = context.args.first();
    // Page content is read in a reader process: a hostile file costs its limits only.
    const PdfReadWorker::Outcome read =
        RunReaderTaskAside(ReaderTask::text(path, password, page), ReadLimits::standard().forPages(1));
    if (!read.problem.isEmpty()) {
        context.err << "quillery-cli: " << path << ": " << read.problem << '\n';
        return 1;
    }
    const ReaderTask::PageTexts text = ReaderTask::pageTextsOf(read.answer);
    switch (text.status) {
    case ReaderTask::PageTexts::Ok: context.out << TerminalText(text.pages.front(), true) << Qt::endl; return 0;
    case ReaderTask::PageTexts::NeedsPassword:
        // A non-blank password that still needs one was wrong. A blank one means none was given,
        // so the hint names the option to use.
        if (!password.trimmed().isEmpty()) {
            context.ui.showMessage(Msg::IncorrectPassword);
            return 1;
        }
        context.err << "quillery-cli: " << path << " needs a password: give it with --password-stdin\n";
        return 1;
    case ReaderTask::PageTexts::NoSuchPage:
        // For example, page 9 of a 3-page file reports "the file has 3 pages"; a 1-page file gets
        // the singular.
        context.err << "quillery-cli: page " << page << " does not exist; the file has " << text.pageCount
                    << (text.pageCount == 1 ? " page\n" : " pages\n");
        return 1;
    case ReaderTask::PageTexts::Unreadable: context.ui.showMessage(Msg::CannotOpenFile); return 1;
    }
    // Reached only for a status outside the switch's cases.
    return 1;
}
