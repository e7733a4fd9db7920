/*
 * Implements the catalogue and folder search commands. Both read the shared file and PDF criteria
 * from the options, then add their own: category, display name and importance, or the folder list.
 * Both run the search and print through one reporter. The reporter writes either one JSON object
 * with columns, rows, record ids and counts, or a tab-separated header, one escaped line per row
 * and a found and excluded summary. A bad option value ends in a usage error before the workspace
 * is opened.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "core/Workspace.h"
#include "search/CatalogueSearch.h"
#include "search/FolderSearch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Only the two spellings map to an operator. Any other text gives no value, so the caller can
// refuse it.
std::optional<Compare> compareOf(const QString& text)
{
    if (text == QLatin1String(">="))
        return Compare::AtLeast;
    if (text == QLatin1String("<="))
        return Compare::AtMost;
    return std::nullopt;
}

// Reads the criteria both pages share; false on a value that makes no sense.
bool readCriteria(const CliContext& context, FileCriteria& file, PdfCriteria& pdf)
{
    file.fileName = context.value("file-name");
    file.attribute = context.value("attribute");
    if (context.isSet("size-op")) {
        const std::optional<Compare> op = compareOf(context.value("size-op"));
        if (!op)
            return false;
        file.sizeOp = *op;
    }
    // sizeKB keeps its default unless --size is given. A non-number clears ok, and a value outside
    // 0 to 999999 is refused; for example, 1000000 fails.
    bool ok = true;
    if (context.isSet("size"))
        file.sizeKB = context.value("size").toInt(&ok);
    if (!ok || file.sizeKB < 0 || file.sizeKB > 999999)
        return false;
    // One loop handles the three date conditions. For created it reads created-op and created, and
    // likewise for the other two; a part left out keeps the condition's default.
    const std::pair<const char*, DateCondition*> dates[] = {
        {"created", &file.created}, {"modified", &file.modified}, {"accessed", &file.accessed}};
    for (const auto& [name, condition] : dates) {
        const QString opName = QString::fromLatin1(name) + QStringLiteral("-op");
        if (context.parser.isSet(opName)) {
            const std::optional<Compare> op = compareOf(context.parser.value(opName));
            if (!op)
                return false;
            condition->op = *op;
        }
        if (context.isSet(name)) {
            // Only ISO day text is accepted; an impossible day gives an invalid QDate and the
            // criteria are refused.
            condition->day = QDate::fromString(context.value(name), Qt::ISODate);
            if (!condition->day.isValid())
                return false;
        }
    }
    // The four PDF criteria are assigned in field order: title, subject, author, keywords.
    pdf = {context.value("title"), context.value("subject"), context.value("author"), context.value("keywords")};
    return true;
}

int report(const CliContext& context, const SearchResult& result)
{
    // A result marked shown ends the command with status 1 and prints nothing more.
    if (result.shown)
        return 1;
    if (context.isSet("json")) {
        QJsonArray rows, ids;
        for (const QStringList& row : result.rows)
            rows.append(QJsonArray::fromStringList(row));
        for (const int id : result.recordIds)
            ids.append(id);
        context.out << QJsonDocument(QJsonObject{{"columns", QJsonArray::fromStringList(result.columns)},
                                                 {"rows", rows},
                                                 {"recordIds", ids},
                                                 {"found", result.found()},
                                                 {"excluded", result.excluded}})
                           .toJson(QJsonDocument::Indented);
        return 0;
    }
    context.out << result.columns.join(QLatin1Char('\t')) << '\n';
    for (const QStringList& row : result.rows)
        context.out << TerminalLine(row) << '\n';
    context.out << "PDF Found : " << FoundText(result) << '\n';
    if (!ExcludedNotice(result).isEmpty())
        context.out << ExcludedNotice(result) << '\n';
    return 0;
}

}  // namespace

const std::vector<CliOption>& SearchOptions()
{
    // Built once and shared by both search commands. Each entry is name, value name and
    // description; a null value name makes the option a flag, as with json.
    static const std::vector<CliOption> options = {
        {"category", "ID", "search below the category with that FileID (empty: none chosen)"},
        {"name", "KEYWORDS", "display name keywords, separated by ;"},
        {"importance", "WORD", "High, Normal or Low"},
        {"file-name", "TEXT", "file name text (keywords separated by ; in folders)"},
        {"attribute", "WORD", "ReadOnly, Hidden or Archive"},
        {"size-op", "OP", ">= (default) or <="},
        {"size", "KB", "file size in KB (0: none)"},
        {"created-op", "OP", ">= or <= (default)"},
        {"created", "DATE", "YYYY-MM-DD, today by default"},
        {"modified-op", "OP", ">= or <= (default)"},
        {"modified", "DATE", "YYYY-MM-DD, today by default"},
        {"accessed-op", "OP", ">= or <= (default)"},
        {"accessed", "DATE", "YYYY-MM-DD, today by default"},
        {"title", "TEXT", "PDF title text"},
        {"subject", "TEXT", "PDF subject text"},
        {"author", "TEXT", "PDF author text"},
        {"keywords", "TEXT", "PDF keywords text"},
        {"json", nullptr, "print JSON"},
    };
    return options;
}

int RunSearchCatalogue(CliContext& context)
{
    CatalogueCriteria criteria;
    if (!readCriteria(context, criteria.file, criteria.pdf))
        return context.usageError();
    criteria.displayName = context.value("name");
    criteria.importance = context.value("importance");
    // A category that is not a number still counts as specified, but with categoryId -1.
    if (context.isSet("category")) {
        criteria.specifiedCategory = true;
        bool ok = false;
        const int id = context.value("category").toInt(&ok);
        criteria.categoryId = ok ? id : -1;
    }
    const auto workspace = context.workspace();
    // The catalogue must be loaded from the store before it can be searched. Any outcome but Done
    // exits 1.
    if (workspace->store.ConnectAndLoad() != StoreOutcome::Done)
        return 1;
    return report(context, SearchCatalogue(workspace->catalogue, criteria, context.ui));
}

int RunSearchFolders(CliContext& context)
{
    FolderCriteria criteria;
    if (!readCriteria(context, criteria.file, criteria.pdf))
        return context.usageError();
    // The positional arguments are the folders to search.
    criteria.folders = context.args;
    criteria.folders.removeDuplicates();  // a folder given twice is searched and saved once
    const auto workspace = context.workspace();
    return report(context, SearchFolders(criteria, workspace->settings, context.ui));
}
