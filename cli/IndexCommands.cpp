/*
 * Command-line front ends for full-text indexes: saving a definition, building, listing an index's
 * files, searching, listing, deleting and optimising. Each command first opens an IndexSession,
 * which loads the workspace, opens the store for writing or only for reading, and then opens its
 * own SQL connection through which every index call runs. Commands that name an index go through
 * storedItems, which both checks that the index exists and returns its items. Those items are
 * expanded against the catalogue into lists of PDF files. Output is terminal lines, or indented
 * JSON when --json is set.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "fulltext/FullTextSearch.h"
#include "fulltext/HitSnippets.h"
#include "fulltext/IncludedFiles.h"
#include "fulltext/IndexBuild.h"
#include "fulltext/IndexDefinition.h"
#include "fulltext/IndexManagement.h"
#include "fulltext/IndexedFiles.h"
#include "pdf/PdfInfoReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The catalogue (for CATEGORY items) and a connection of the command's own.
struct IndexSession {
    // Held for the whole command, because the catalogue inside it is read whenever items are
    // expanded.
    std::unique_ptr<Workspace> workspace;
    // Declared before query, so it is destroyed after the query built on it.
    SqlConnection connection;
    // Created only once the store has opened; it stays null if opening fails earlier.
    std::unique_ptr<SqlQuery> query;

    // Commands that only read run beside the program; the others take the writer lock.
    // The indexes of a shared catalogue are on its server, where every change of the page
    // text waits for the others: any member builds, and the team's catalogue is only
    // read, so the team's writer is not held up by a build.
    bool open(const CliContext& context, bool writing = true)
    {
        workspace = context.workspace();
        // For a catalogue on a server, writing is switched off even for commands that change
        // indexes, so no writer lock is taken; for example, index-build on a shared catalogue only
        // connects and loads.
        writing = writing && !workspace->store.onServer();
        // Writing goes through openForWriting; reading only needs ConnectAndLoad to finish as
        // Done.
        if (writing ? !context.openForWriting(*workspace) : workspace->store.ConnectAndLoad() != StoreOutcome::Done)
            return false;
        query = std::make_unique<SqlQuery>(connection, context.paths, workspace->store.serverLogin());
        // The result is whether the dialog connection opened; the query object exists even when it
        // did not.
        return OpenDialogConnection(*query, context.paths, context.ui);
    }
};

// The items of the index a name (as typed) names; nothing (with a line on stderr) when no
// index has that name.
std::optional<std::vector<IndexItem>> storedItems(const CliContext& context, IndexSession& session, const QString& name)
{
    // A failed load is passed on as nullopt. An index that has no items cannot be told apart from
    // a missing one, so it is reported as missing, under its stored name.
    std::optional<std::vector<IndexItem>> items = LoadIndexItems(*session.query, IndexNameOf(name), context.ui);
    if (items && items->empty()) {
        context.err << "quillery-cli: there is no index named " << IndexNameOf(name) << '\n';
        return std::nullopt;
    }
    return items;
}

}  // namespace

int RunIndexSave(CliContext& context)
{
    IndexSession session;
    if (!session.open(context))
        return 1;
    const Catalogue& catalogue = session.workspace->catalogue;
    IndexDefinition definition;
    // The items in the order they were given, whatever their kinds.
    QHash<QString, int> taken;
    // optionNames lists an option once for each time it appeared, in command-line order. So
    // --folder A --pdf x --folder B gives folder, pdf, folder, and taken makes the two folder
    // entries take values 0 and 1.
    for (const QString& option : context.parser.optionNames()) {
        const QStringList values = context.values(option.toLatin1().constData());
        if (option != QLatin1String("folder") && option != QLatin1String("category") && option != QLatin1String("pdf"))
            continue;
        const QString value = values.value(taken[option]++);
        if (option == QLatin1String("folder")) {
            definition.addFolder(catalogue, value);
        } else if (option == QLatin1String("pdf")) {
            if (!definition.addFile(value, context.ui))
                return 1;
        } else {
            bool ok = false;
            // The value is a FileID that NodeOfRow turns into a node. A non-number or unknown id
            // stops the command before anything is saved.
            const int node = catalogue.NodeOfRow(value.toInt(&ok));
            if (!ok || node < 0) {
                context.err << "quillery-cli: " << value << " is the FileID of no node\n";
                return 1;
            }
            if (!catalogue.isCategory(node)) {
                context.err << "quillery-cli: " << value << " is the FileID of a record, not a category\n";
                return 1;
            }
            // A category item is stored with both its path and its FileID.
            definition.addCategory(catalogue, catalogue.CategoryPath(node), value.toInt());
        }
    }
    if (context.isSet("ocr")) {
        // setOcrLanguages returns a problem text, which is empty when the languages were accepted.
        if (const QString problem = definition.setOcrLanguages(context.value("ocr")); !problem.isEmpty()) {
            context.err << "quillery-cli: " << problem << '\n';
            return 1;
        }
    }
    // The index is saved under the first argument as typed; any outcome other than Saved gives
    // status 1.
    if (definition.save(*session.query, catalogue, context.args.first(), context.ui)
        != IndexDefinition::SaveOutcome::Saved)
        return 1;
    // Each stored item is echoed as one line with its type, name and count.
    for (const IndexItem& item : definition.items())
        context.out << TerminalLine({item.type, item.name, QString::number(item.count)}) << '\n';
    return 0;
}

int RunIndexBuild(CliContext& context)
{
    IndexSession session;
    if (!session.open(context))
        return 1;
    const std::optional<std::vector<IndexItem>> items = storedItems(context, session, context.args.first());
    if (!items)
        return 1;
    // The two build modes exclude each other. Giving both is a usage error, checked only after the
    // index is known to exist.
    if (context.isSet("full") && context.isSet("retry-failed"))
        return context.usageError();
    IndexBuildRequest request{IndexNameOf(context.args.first()),
                              ExpandIndexItems(session.workspace->catalogue, *items).files, context.isSet("full"),
                              context.isSet("retry-failed")};
    // An index whose items expand to no files at all is not built.
    if (request.files.isEmpty()) {
        context.err << "This index is unavailable. Please make sure it contains valid PDF files.\n";
        return 1;
    }
    IndexBuildState last;
    // The progress callback keeps only the latest state, and the summary line is built from it.
    // For example: "files: 12 of 12, pages: 340 of 340 (5 by OCR)", where the OCR part appears
    // only when ocrPages > 0.
    const IndexBuildOutcome outcome =
        BuildIndex(*session.query, request, context.ui, [&](const IndexBuildState& state) { last = state; }, {});
    context.out << "files: " << last.processedFiles << " of " << last.totalFiles << ", pages: " << last.processedPages
                << " of " << last.totalPages
                << (last.ocrPages > 0 ? QStringLiteral(" (%1 by OCR)").arg(last.ocrPages) : QString()) << '\n';
    // A retry is there to read the files left out: one that still is, is a failure.
    const bool stillLeftOut = request.retryFailed && !last.leftOut.isEmpty();
    // Status 0 needs a Built outcome and, on a retry, no file still left out.
    return outcome == IndexBuildOutcome::Built && !stillLeftOut ? 0 : 1;
}

namespace {

// What the last build made of each file of an index, the ones left out first.
int printIndexedFiles(CliContext& context, IndexSession& session, const QString& index)
{
    // The text form prints one line per file, then the summary counts. The JSON form includes
    // "reason" only for files that have one.
    const std::optional<std::vector<IndexedFile>> files = LoadIndexedFiles(*session.query, index, context.ui);
    if (!files)
        return 1;
    if (!context.isSet("json")) {
        for (const IndexedFile& file : *files)
            context.out << TerminalLine({file.path, file.description()}) << '\n';
        context.out << OutcomeCounts(*files).line() << '\n';
        return 0;
    }
    QJsonArray json;
    for (const IndexedFile& file : *files) {
        QJsonObject object{{"path", file.path},
                           {"outcome", OutcomeName(file.outcome)},
                           {"pages", file.pages},
                           {"ocrPages", file.ocrPages}};
        if (!file.reason.isEmpty())
            object.insert("reason", file.reason);
        json.append(object);
    }
    context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return 0;
}

}  // namespace

int RunIndexFiles(CliContext& context)
{
    // With --status, the only argument is the index name. Otherwise a 1-based item position
    // follows: "index-files PAPERS 2" lists the files of the second item.
    if (context.args.size() != (context.isSet("status") ? 1 : 2))
        return context.usageError();
    IndexSession session;
    // Listing only reads, so no writer lock is taken.
    if (!session.open(context, false))
        return 1;
    const std::optional<std::vector<IndexItem>> items = storedItems(context, session, context.args.first());
    if (!items)
        return 1;
    if (context.isSet("status"))
        return printIndexedFiles(context, session, IndexNameOf(context.args.first()));
    bool ok = false;
    const int position = context.args.at(1).toInt(&ok);
    // Positions are 1-based and checked against the stored item count. Zero, negatives, text and
    // positions past the end are usage errors.
    if (!ok || position < 1 || position > static_cast<int>(items->size()))
        return context.usageError();
    const QStringList files =
        ExpandIndexItems(session.workspace->catalogue, {items->at(static_cast<size_t>(position - 1))}).files;
    QJsonArray json;
    // Rows arrive in the order of files, and the row number passed with each is not needed here. A
    // JSON row is an array of the same fields the text line shows.
    ReadPdfInfoInOrder(files, [&](int, const PdfInfoRow& row) {
        const QStringList fields = IncludedFileFields(row);
        if (context.isSet("json"))
            json.append(QJsonArray::fromStringList(fields));
        else
            context.out << TerminalLine(fields) << '\n';
    });
    if (context.isSet("json"))
        context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    else
        context.out << IncludedFilesTotal(files.size()) << '\n';
    return 0;
}

int RunFullTextSearch(CliContext& context)
{
    IndexSession session;
    // Searching only reads, so no writer lock is taken.
    if (!session.open(context, false))
        return 1;
    QStringList indexes;
    // Every --index must name an existing index; the first unknown one stops the search with
    // status 1.
    for (const QString& name : context.values("index")) {
        if (!storedItems(context, session, name))
            return 1;
        indexes << IndexNameOf(name);
    }
    // The --word switch is passed inverted, and --json is passed along as it stands.
    const FullTextSearchResult result = SearchFullText(*session.query, indexes, context.args.first(),
                                                       !context.isSet("word"), context.ui, context.isSet("json"));
    // When the search has shown a message instead of results, or has failed, no rows are printed
    // and the status is 1.
    if (result.shown || result.failed)
        return 1;
    const QStringList columns = FullTextColumns();
    if (context.isSet("json")) {
        QJsonArray rows;
        for (const FullTextRow& row : result.rows) {
            QJsonObject object{{"hitList", row.hitList}};
            // Each column name keys the field at the same position, so FullTextColumns and
            // row.fields must match one to one.
            for (int c = 0; c < columns.size(); ++c)
                object.insert(columns.at(c), row.fields.at(c));
            QJsonArray pagesJson;
            // OCR pages are looked up per row through the session's own connection. A page is
            // marked "ocr": true only when it is among them; otherwise the key is absent.
            const QSet<int> byOcr = OcrPagesOf(session.connection, row.indexName(), row.path());
            for (const PageSnippets& page : row.snippets) {
                QJsonArray snippets;
                for (const Snippet& snippet : page.snippets)
                    snippets.append(snippet.marked(QStringLiteral("<"), QStringLiteral(">")));
                QJsonObject pageJson{{"page", page.page}, {"snippets", snippets}};
                if (byOcr.contains(page.page))
                    pageJson.insert("ocr", true);
                pagesJson.append(pageJson);
            }
            object.insert("pages", pagesJson);
            rows.append(object);
        }
        context.out << QJsonDocument(QJsonObject{{"countLine", result.countLine}, {"rows", rows}})
                           .toJson(QJsonDocument::Indented);
        return 0;
    }
    // Text output prints the count line first, then each row's fields with the hit list as the
    // last column.
    context.out << result.countLine << '\n';
    for (const FullTextRow& row : result.rows)
        context.out << TerminalLine(row.fields + QStringList{row.hitList}) << '\n';
    return 0;
}

int RunIndexList(CliContext& context)
{
    IndexSession session;
    if (!session.open(context, false))
        return 1;
    const std::optional<std::vector<IndexSummary>> indexes =
        ListIndexes(*session.query, session.workspace->catalogue, context.ui);
    if (!indexes)
        return 1;
    QJsonArray json;
    for (const IndexSummary& index : *indexes) {
        const QStringList fields = {index.name, index.fileCount, index.created, index.lastBuilt, index.status};
        // The JSON keys are the column titles, spaces included.
        if (context.isSet("json"))
            json.append(QJsonObject{{"Index Name", index.name},
                                    {"File Count", index.fileCount},
                                    {"Create Date", index.created},
                                    {"Last Built Date", index.lastBuilt},
                                    {"Status", index.status}});
        else
            context.out << TerminalLine(fields) << '\n';
    }
    if (context.isSet("json"))
        context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return 0;
}

int RunIndexDelete(CliContext& context)
{
    IndexSession session;
    // The short-circuit order matters: the session must open and the index must exist before
    // DeleteIndex is called. Any false gives status 1.
    return session.open(context) && storedItems(context, session, context.args.first())
            && DeleteIndex(*session.query, IndexNameOf(context.args.first()), context.ui) == IndexChange::Done
        ? 0
        : 1;
}

int RunIndexOptimize(CliContext& context)
{
    IndexSession session;
    // Takes no index name; the session is opened for writing first, as for delete.
    return session.open(context) && OptimizeIndexes(*session.query, context.ui) == IndexChange::Done ? 0 : 1;
}
