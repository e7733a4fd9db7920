/*
 * Runs the validate and duplicates subcommands over a catalogue opened for writing, with PDF
 * information taken as stored. Each starts from settings read from the options, overrides them
 * with the command-line flags and rejects unknown values as usage errors. The shared report first
 * saves the catalogue when any record was deleted, then prints the hits as JSON or one line each.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "core/MessageCatalogue.h"
#include "core/Workspace.h"
#include "maintenance/RecordChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Prints the hits and the outcome, and saves what was deleted.
int report(CliContext& context, Workspace& workspace, const CheckResult& result)
{
    // The save comes before any printing; if it fails, the status is 1 and nothing is printed.
    if (result.deletedAny() && context.saveCatalogue(workspace) != 0)
        return 1;
    // -1 when the check showed no message.
    const int outcome = result.shown ? MessageNumber(*result.shown) : -1;
    if (context.isSet("json")) {
        QJsonArray records;
        for (const CheckedRecord& r : result.records)
            records.append(QJsonObject{{"id", r.id},
                                       {"displayName", r.displayName},
                                       {"filePath", r.filePath},
                                       {"categoryPath", r.categoryPath},
                                       {"action", r.deleted ? "deleted" : "marked"}});
        context.out
            << QJsonDocument(QJsonObject{{"outcome", outcome}, {"records", records}}).toJson(QJsonDocument::Indented);
        // Both JSON and text output exit 0 whatever the outcome number is.
        return 0;
    }
    for (const CheckedRecord& r : result.records)
        context.out << TerminalLine({QString::number(r.id), r.categoryPath, r.filePath}) << '\n';
    return 0;
}

}  // namespace

int RunValidate(CliContext& context)
{
    // The check reads each file itself; the rows' information is not what it looks at.
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    if (!context.openForWriting(*workspace))
        return 1;
    // The settings start from the options; the flags below only override them.
    ValidationSettings settings = ValidationSettings::of(workspace->options);
    if (context.isSet("action")) {
        const QString action = context.value("action");
        if (action != QLatin1String("mark") && action != QLatin1String("delete"))
            return context.usageError();
        // "mark" becomes action 0 and "delete" action 1.
        settings.action = action == QLatin1String("mark") ? 0 : 1;
    }
    // --log and --no-log together are a usage error.
    if (context.isSet("log") && context.isSet("no-log"))
        return context.usageError();
    if (context.isSet("log")) {
        settings.log = true;
        // The log goes to the --log value, which value() makes absolute.
        settings.logFile = context.value("log");
    }
    if (context.isSet("no-log"))
        settings.log = false;
    const int status = report(context, *workspace, ValidateRecords(*workspace, settings));
    // The log line is printed only in text mode and only on success.
    if (status == 0 && settings.log && !context.isSet("json"))
        context.out << "log: " << settings.logFile << Qt::endl;
    return status;
}

int RunDuplicates(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    if (!context.openForWriting(*workspace))
        return 1;
    DuplicateSettings settings = DuplicateSettings::of(workspace->options);
    if (context.isSet("mode")) {
        const QString mode = context.value("mode");
        if (mode != QLatin1String("mark") && mode != QLatin1String("delete"))
            return context.usageError();
        // "mark" becomes mode 2 and "delete" mode 1, the reverse of validate's numbering.
        settings.mode = mode == QLatin1String("mark") ? 2 : 1;
    }
    if (context.isSet("by")) {
        // Empty parts are dropped, so "name,,path" gives name and path; any other key is a usage
        // error.
        const QStringList by = context.value("by").split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& key : by)
            if (key != QLatin1String("name") && key != QLatin1String("path"))
                return context.usageError();
        // A given --by sets both keys from its list, so "--by path" turns matching by name off.
        settings.byName = by.contains(QLatin1String("name"));
        settings.byPath = by.contains(QLatin1String("path"));
    }
    // Reached when the options leave the check off and no --mode was given.
    if (settings.mode != 1 && settings.mode != 2) {
        context.err << "quillery-cli: the duplication check is off (DuplicateMode 0); give --mode\n";
        return 1;
    }
    return report(context, *workspace, FindDuplicateRecords(*workspace, settings));
}
