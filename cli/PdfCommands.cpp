#include "CliCommand.h"
#include "Commands.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>

int runInfo(CliContext& context)
{
    const bool json = context.takeFlag(QStringLiteral("--json"));
    const QString password = context.takeOption(QStringLiteral("--password"));
    if (context.args.size() != 1) {
        context.err << "usage: quillery-cli info PDF [--password P] [--json]\n";
        return kUsageError;
    }
    const PdfInfoRow row = ReadPdfInfo(context.args.first(), password.isEmpty() ? QStringLiteral(" ") : password);
    if (json) {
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
    const QString password = context.takeOption(QStringLiteral("--password"));
    bool pageOk = false;
    const int page = context.args.value(1).toInt(&pageOk);
    if (context.args.size() != 2 || !pageOk || page < 1) {
        context.err << "usage: quillery-cli text PDF PAGE [--password P]\n";
        return kUsageError;
    }
    const QString& path = context.args.first();
    const PdfInfoRow row = ReadPdfInfo(path, password.isEmpty() ? QStringLiteral(" ") : password);
    if (!row.isValid() || page > row[PdfField::PageCount].toInt()) {
        context.ui.showMessage(55);
        return 1;
    }
    context.out << PdfLibrary::ExtractFilePageText(path, password, page) << Qt::endl;
    return 0;
}
