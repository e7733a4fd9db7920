/*
 * Searches the catalogue's records with the criteria of the category page and builds the result
 * rows. SearchCatalogue takes a node range, either the whole catalogue or the nodes after a
 * category up to its subtreeEnd, and collects the record nodes and their file paths. It hands the
 * paths to CheckPdfsInOrder. The callback counts invalid files as excluded, passes over records
 * below a locked category, and adds a row, a record id and a key for each record that meets the
 * criteria. A cancel in the UI ends the check through the callback's return value.
 */
#include "CatalogueSearch.h"

#include "SearchProgress.h"

#include "core/Catalogue.h"
#include "core/Keywords.h"
#include "core/Ui.h"
#include "pdf/PdfCollectors.h"

QStringList CatalogueResultColumns()
{
    // The same order as rowOf builds a row, so changing one means changing the other.
    return {
        QStringLiteral("Display Name"),      QStringLiteral("File Path"),          QStringLiteral("File Size"),
        QStringLiteral("Last Created Date"), QStringLiteral("Last Modified Date"), QStringLiteral("Last Accessed Date"),
        QStringLiteral("Reference File"),    QStringLiteral("Importance"),         QStringLiteral("Hint"),
        QStringLiteral("Category"),          QStringLiteral("Title(PDF)"),         QStringLiteral("Subject(PDF)"),
        QStringLiteral("Author(PDF)"),       QStringLiteral("Keywords(PDF)"),      QStringLiteral("Version(PDF)"),
        QStringLiteral("Page Count(PDF)"),   QStringLiteral("Producer(PDF)"),      QStringLiteral("Creator(PDF)"),
        QStringLiteral("Security(PDF)")};
}

namespace {

bool belowLockedCategory(const Catalogue& catalogue, int node)
{
    // Walks every ancestor up to the root, where parentOf turns negative, so a lock several levels
    // up still hides the record; the node itself is not tested.
    for (int parent = catalogue.parentOf(node); parent >= 0; parent = catalogue.parentOf(parent))
        if (catalogue.isCategory(parent) && catalogue.data(parent).Locked)
            return true;
    return false;
}

bool passes(const CatalogueCriteria& c, const QStringList& names, const PdfCriteria& pdf, const RecordRow& row)
{
    const FileCriteria& f = c.file;
    // Dates that are blank or unreadable pass, and a size stored in bytes counts as 0 KB through
    // SizeTextKB. Importance must match exactly, case included.
    return pdf.passes(row[RecordColumn::Title], row[RecordColumn::Subject], row[RecordColumn::Author],
                      row[RecordColumn::Keywords])
        && f.created.passesText(row[RecordColumn::Created]) && f.modified.passesText(row[RecordColumn::Modified])
        && f.accessed.passesText(row[RecordColumn::Accessed]) && f.attributePasses(row[RecordColumn::Attribute])
        && f.sizePasses(SizeTextKB(row[RecordColumn::FileSize]))
        && TextPasses(f.fileName, FileNameField(row[RecordColumn::FilePath]))
        && (c.importance.isEmpty() || row[RecordColumn::Importance] == c.importance)
        && KeywordsPass(names, row[RecordColumn::DisplayName]);
}

QStringList rowOf(const Catalogue& catalogue, int node)
{
    const RecordRow& r = catalogue.row(node);
    // The Category column shows the parent's display name, or stays empty for a record at the
    // root.
    const int parent = catalogue.parentOf(node);
    using C = RecordColumn;
    return {r[C::DisplayName], r[C::FilePath],
            r[C::FileSize],    r[C::Created],
            r[C::Modified],    r[C::Accessed],
            r[C::RefFile],     r[C::Importance],
            r[C::Hint],        parent >= 0 ? catalogue.row(parent)[C::DisplayName] : QString(),
            r[C::Title],       r[C::Subject],
            r[C::Author],      r[C::Keywords],
            r[C::Version],     r[C::Pages],
            r[C::Producer],    r[C::Creator],
            r[C::Security]};
}

}  // namespace

SearchResult SearchCatalogue(const Catalogue& catalogue, const CatalogueCriteria& criteria, Ui& ui)
{
    SearchResult result;
    // Returns before the columns are set, so this result has neither columns nor rows.
    if (criteria.specifiedCategory && criteria.categoryId < 0) {
        ui.showMessage(Msg::SpecifyCategoryFirst);
        result.shown = Msg::SpecifyCategoryFirst;
        return result;
    }
    result.columns = CatalogueResultColumns();
    int first = 0, end = catalogue.size();
    if (criteria.specifiedCategory) {
        // categoryId is a row id turned into a node; an id with no node gives the range 0..0, so
        // nothing is searched and no message is shown.
        const int category = catalogue.NodeOfRow(criteria.categoryId);
        first = category < 0 ? 0 : category + 1;
        end = category < 0 ? 0 : catalogue.subtreeEnd(category);
    }
    std::vector<int> records;
    // paths and records are filled together and share indexes, so the callback's i leads back to
    // its node.
    QStringList paths;
    for (int node = first; node < end; ++node) {
        if (!catalogue.isCategory(node)) {
            records.push_back(node);
            paths << catalogue.row(node)[RecordColumn::FilePath];
        }
    }
    const QStringList names = SplitKeywords(criteria.displayName);
    // Trimmed once before the loop, so spaces around a PDF condition do not stop it from matching.
    const PdfCriteria pdf = criteria.pdf.trimmed();
    const SearchProgress progress(ui);
    // Called for each path in order; validity is decided before the lock and the criteria, so a
    // locked record with an invalid file still counts as excluded.
    CheckPdfsInOrder(paths, [&](int i, bool valid) {
        progress.item(paths.at(i));
        const int node = records[static_cast<size_t>(i)];
        if (!valid)
            ++result.excluded;
        else if (!belowLockedCategory(catalogue, node) && passes(criteria, names, pdf, catalogue.row(node))) {
            result.rows.push_back(rowOf(catalogue, node));
            // recordIds and recordKeys grow with rows, one entry each per row.
            result.recordIds.push_back(catalogue.RowOfNode(node));
            result.recordKeys.push_back(catalogue.node(node).key);
        }
        return !ui.cancelRequested();
    });
    return result;
}
