#include "CliCommand.h"
#include "Commands.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>

int runInfo(CliContext& context)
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
    for (int i = 0; i < PdfInfoRow::size(); ++i)
        context.out << PdfInfoRow::label(i) << ": " << row.at(i) << '\n';
    return 0;
}

int runText(CliContext& context)
{
    const QString password = context.documentPassword();
    if (context.ui.failed())
        return 1;
    bool pageOk = false;
    const int page = context.args.value(1).toInt(&pageOk);
    if (!pageOk || page < 1)
        return context.usageError();
    const QString& path = context.args.first();
    const PdfInfoRow row = ReadPdfInfo(path, password);
    if (!row.isValid() || page > row[PdfField::PageCount].toInt()) {
        context.ui.showMessage(Msg::CannotOpenFile);
        return 1;
    }
    PdfLibrary pdf;
    if (pdf.Load(path).status == PdfLibrary::LoadResult::NeedsPassword
        && pdf.SetPassword(password) == PdfLibrary::PasswordMatch::None) {
        context.ui.showMessage(Msg::IncorrectPassword);
        return 1;
    }
    context.out << PdfLibrary::ExtractFilePageText(path, password, page) << Qt::endl;
    return 0;
}
