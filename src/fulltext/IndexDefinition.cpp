/*
 * Edits a full-text index definition in memory and writes it to the PDFIdx_M and PDFIdx_D tables.
 * Items become valid PDF files through filesOf, which both ExpandIndexItems and add use, so each
 * item's stored count and the master row's file total come from the same expansion. Every edit
 * that alters something sets changed_. A successful save clears changed_ and isNew_, and
 * readyToBuild checks both. save deletes and rewrites the definition's rows, OCR languages and
 * left-out records inside one transaction, and commits only after every statement succeeded.
 */
#include "IndexDefinition.h"

#include "IndexedFiles.h"
#include "OcrLanguages.h"

#include "core/Catalogue.h"
#include "core/CategoryChoices.h"
#include "core/Ui.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlTransaction.h"
#include "pdf/FileFacts.h"
#include "pdf/PdfCollectors.h"

#include <QDateTime>

namespace {

// A folder becomes the PDFs collected under its path and a category becomes those of the node
// CategoryOfItem resolves, or none when that node is gone. Any other type is taken as a single
// file, kept only if IsValidPdf accepts it.
QStringList filesOf(const Catalogue& catalogue, const IndexItem& item)
{
    if (item.type == IndexItem::folder)
        return CollectFolderPdfs(item.name);
    if (item.type == IndexItem::category) {
        const std::optional<int> category = CategoryOfItem(catalogue, item);
        return category ? CollectCategoryPdfs(catalogue, *category) : QStringList();
    }
    return IsValidPdf(item.name) ? QStringList{item.name} : QStringList();
}

// Double and single quotes both count. save refuses a name with either before anything is written.
bool hasQuote(const QString& text)
{
    return text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\''));
}

}  // namespace

QString IndexNameOf(const QString& typed)
{
    // Trimming comes before truncation, so leading blanks do not use up the 50 characters: "  abc
    // " becomes "ABC". Typed names that differ only in case map to the same stored name.
    return typed.trimmed().left(kIndexNameLength).toUpper();
}

std::optional<int> CategoryOfItem(const Catalogue& catalogue, const IndexItem& item)
{
    // The stored Id is used only if it is still a category node whose path equals the item's name.
    // Otherwise a scan over every node returns the first match.
    const int hinted = catalogue.NodeOfRow(item.id);
    if (hinted >= 0 && IsCategoryChoice(catalogue, hinted) && catalogue.CategoryPath(hinted) == item.name)
        return hinted;
    for (int node = 0; node < catalogue.size(); ++node)
        if (IsCategoryChoice(catalogue, node) && catalogue.CategoryPath(node) == item.name)
            return node;
    return std::nullopt;
}

ExpandedItems ExpandIndexItems(const Catalogue& catalogue, const std::vector<IndexItem>& items)
{
    ExpandedItems expanded;
    // An empty type on the first item gives no files and no counts, even when later items are
    // valid.
    if (items.empty() || items.front().type.isEmpty())
        return expanded;
    for (const IndexItem& item : items) {
        const QStringList files = filesOf(catalogue, item);
        expanded.files << files;
        // counts gets one entry per item, zeros included, so counts[i] always belongs to items[i].
        expanded.counts.push_back(static_cast<int>(files.size()));
    }
    return expanded;
}

IndexDefinition::IndexDefinition(const QString& name, std::vector<IndexItem> items, QString ocrLanguages)
    : name_(name), isNew_(false), items_(std::move(items)), ocrLanguages_(std::move(ocrLanguages))
{
}

QString IndexDefinition::setOcrLanguages(const QString& languages)
{
    const QString chosen = languages.trimmed();
    // The comparison is made after trimming, so " eng " against "eng" is no change and changed_
    // stays false, which keeps readyToBuild from being blocked.
    if (chosen == ocrLanguages_)
        return {};
    // An empty string clears the languages without any check. Anything else must pass
    // OcrLanguagesProblem, and a refused value leaves the old languages in place.
    if (!chosen.isEmpty())
        if (QString problem = OcrLanguagesProblem(chosen); !problem.isEmpty())
            return problem;
    ocrLanguages_ = chosen;
    changed_ = true;
    return {};
}

bool IndexDefinition::add(IndexItem item, const Catalogue* catalogue)
{
    // Only names are compared, so a folder and a file with the same path string count as
    // duplicates whatever their types.
    for (const IndexItem& listed : items_)
        if (listed.name == item.name)
            return false;
    // Without a catalogue the count passed in is kept; addFile passes 1 after validating the file.
    if (catalogue)
        item.count = static_cast<int>(filesOf(*catalogue, item).size());
    items_.push_back(std::move(item));
    changed_ = true;
    return true;
}

bool IndexDefinition::addFolder(const Catalogue& catalogue, const QString& path)
{
    if (path.isEmpty())
        return false;
    return add({IndexItem::folder, path, -1, 0, {}}, &catalogue);
}

bool IndexDefinition::addCategory(const Catalogue& catalogue, const QString& path, int id)
{
    if (path.isEmpty() || id == Catalogue::TopLevel)
        return false;
    return add({IndexItem::category, path, id, 0, {}}, &catalogue);
}

bool IndexDefinition::addFile(const QString& path, Ui& ui)
{
    if (path.isEmpty())
        return false;
    // Only single files are checked here. A folder or category that expands to nothing is still
    // added, with count 0.
    if (!IsValidPdf(path)) {
        ui.showMessage(Msg::CannotOpenFile);
        return false;
    }
    return add({IndexItem::pdf, path, -1, 1, {}}, nullptr);
}

void IndexDefinition::removeItem(int position)
{
    if (position < 0 || position >= static_cast<int>(items_.size()))
        return;
    items_.erase(items_.begin() + position);
    changed_ = true;
}

void IndexDefinition::removeAll()
{
    if (items_.empty())
        return;
    items_.clear();
    changed_ = true;
}

IndexDefinition::SaveOutcome IndexDefinition::save(SqlQuery& query, const Catalogue& catalogue,
                                                   const QString& typedName, Ui& ui)
{
    const QString name = IndexNameOf(typedName);
    if (name.isEmpty()) {
        ui.showMessage(Msg::IndexNameRequired);
        return SaveOutcome::NameRequired;
    }
    if (hasQuote(name)) {
        ui.showMessage(Msg::QuotesIllegal);
        return SaveOutcome::QuoteInName;
    }
    const QStringList files = ExpandIndexItems(catalogue, items_).files;
    // Duplicates are kept, so a file reached through two items counts twice in the master row's
    // total.
    const qsizetype total = files.size();
    if (total == 0) {
        ui.showMessage(Msg::SpecifyOneItem);
        return SaveOutcome::NoFiles;
    }
    // The master row's two date values get this same timestamp. Because the old row is deleted
    // first, no earlier date survives a save.
    const QString now = FileFacts::dateText(QDateTime::currentDateTime());
    const auto run = [&](const QString& sql, const QVariantList& values) {
        // ExecSql returning 0 means success. The "INSERT" label goes with every statement, the
        // deletes included.
        return ExecSql(query, sql, QStringLiteral("INSERT"), values, ui) == 0;
    };
    try {
        query.ensureOpen();
        SqlTransaction transaction(query.connection());
        // The && chain skips every later statement once one fails.
        bool written = run(QStringLiteral("DELETE FROM PDFIdx_M WHERE IndexNm = ?"), {name})
            && run(QStringLiteral("DELETE FROM PDFIdx_D WHERE IndexNm = ?"), {name})
            && run(QStringLiteral("INSERT INTO PDFIdx_M VALUES (?, ?, 0, ?, ?)"), {name, total, now, now});
        for (const IndexItem& item : items_)
            written = written
                && run(QStringLiteral("INSERT INTO PDFIdx_D VALUES (?, ?, ?, ?, ?)"),
                       {name, item.type, item.name, item.id, item.count});
        // Returning here skips the commit, so none of this transaction's writes are committed.
        if (!written)
            return SaveOutcome::Failed;
        StoreOcrLanguages(query.connection(), name, ocrLanguages_);
        ForgetLeftOutBeyond(query.connection(), name, files);
        transaction.commit();
    } catch (const std::exception& error) {
        ShowFullTextError(ui, error, query.connection());
        return SaveOutcome::Failed;
    }
    // The object changes only after the commit. A failure therefore leaves name_, isNew_ and
    // changed_ as they were, and the definition still counts as unsaved.
    name_ = name;
    isNew_ = false;
    changed_ = false;
    for (IndexItem& item : items_)
        item.indexName = name;
    return SaveOutcome::Saved;
}

std::optional<std::vector<IndexItem>> LoadIndexItems(SqlQuery& query, const QString& name, Ui& ui)
{
    // Rows come back ordered by ItemNm, not in the order they were added. FileCnt becomes each
    // item's count, and indexName is filled from the argument.
    if (ExecSql(query, QStringLiteral("SELECT * FROM PDFIdx_D WHERE IndexNm = ? ORDER BY IndexNm, ItemNm"),
                QStringLiteral("SELECT"), {name}, ui)
        != 0)
        return std::nullopt;
    std::vector<IndexItem> items;
    for (; !query.atEnd(); query.next())
        items.push_back({query.text(QStringLiteral("ItemType")), query.text(QStringLiteral("ItemNm")),
                         static_cast<int>(query.integer(QStringLiteral("ItemID"))),
                         static_cast<int>(query.integer(QStringLiteral("FileCnt"))), name});
    return items;
}
