#include "CliCommand.h"
#include "Commands.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"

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
    for (int i = 0; i < PdfInfoRow::size(); ++i)
        context.out << PdfInfoRow::label(i) << ": " << row.at(i) << '\n';
    return 0;
}

int RunText(CliContext& context)
{
    const QString password = context.documentPassword();
    if (context.ui.failed())
        return 1;
    bool pageOk = false;
    const int page = context.args.value(1).toInt(&pageOk);
    if (!pageOk || page < 1)
        return context.usageError();
    const QString& path = context.args.first();
    if (!ReadPdfInfo(path, password).isValid()) {
        context.ui.showMessage(Msg::CannotOpenFile);
        return 1;
    }
    PdfLibrary pdf;
    const bool locked = pdf.Load(path).status == PdfLibrary::LoadResult::NeedsPassword;
    if (locked && !password.trimmed().isEmpty() && pdf.SetPassword(password) == PdfLibrary::PasswordMatch::None) {
        context.ui.showMessage(Msg::IncorrectPassword);
        return 1;
    }
    const PdfLibrary::PageText text = PdfLibrary::ExtractFilePageText(path, password, page);
    switch (text.status) {
    case PdfLibrary::PageText::Ok: context.out << text.text << Qt::endl; return 0;
    case PdfLibrary::PageText::NeedsPassword:
        context.err << "quillery-cli: " << path << " needs a password: give it with --password-stdin\n";
        return 1;
    case PdfLibrary::PageText::NoSuchPage:
    case PdfLibrary::PageText::Unreadable: context.ui.showMessage(Msg::CannotOpenFile); return 1;
    }
    return 1;
}
