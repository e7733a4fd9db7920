/*
 * Imports a walked folder into the catalogue. ImportFromFolder asks the question and then the
 * folder, clears the catalogue when the answer is Yes, adds a top category named after the folder,
 * and hands the walk to ScanFolder. ScanFolder first builds every category and record node in one
 * bulk change, remembering each record's node and path. It then reads PDF information for those
 * paths in order and writes it into the rows in a second bulk change. The catalogue is saved
 * silently at the end, unless the answer was Cancel or no folder was chosen.
 */
#include "FolderImport.h"

#include "Drives.h"
#include "RecordInfo.h"
#include "core/Catalogue.h"
#include "core/ProgressReport.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "pdf/PdfInfoReader.h"

#include <QDir>
#include <QScopeGuard>

namespace {

// Only the first apostrophe of a name becomes a blank; the path keeps it.
QString displayName(QString name)
{
    // For example, "O'Brien's" shows as "O Brien's".
    const qsizetype apostrophe = name.indexOf(QLatin1Char('\''));
    if (apostrophe >= 0)
        name[apostrophe] = QLatin1Char(' ');
    return name;
}

// Imported nodes show their comment as their hint.
int appendImported(Catalogue& catalogue, int parent, bool category, const QString& name, const QString& path = {})
{
    const NewNode node = MakeNode(category, displayName(name), path, true);
    return catalogue.appendNode(parent, node.data, node.row);
}

struct PendingRecord {
    int node;
    QString path;
};

void addEntries(Catalogue& catalogue, const FolderScan& scan, int parent, std::vector<PendingRecord>& records,
                ImportOutcome& outcome)
{
    for (const FolderScan::Entry& entry : scan.entries) {
        // A subfolder becomes a category and is walked with that category as parent, so the
        // catalogue copies the scan's nesting.
        if (entry.folder) {
            const QString name = QDir(entry.folder->path).dirName();
            const int node = appendImported(catalogue, parent, true, name);
            ++outcome.categories;
            addEntries(catalogue, *entry.folder, node, records, outcome);
        } else {
            // chopped(4) drops the four-character extension for the shown name, so "Report.PDF"
            // becomes "Report". The full path goes with the record.
            const QString path = QDir(scan.path).filePath(entry.pdf);
            const int node = appendImported(catalogue, parent, false, entry.pdf.chopped(4), path);
            // Records are pushed in the same order as their paths are read later, so read index n
            // maps to records[n].
            records.push_back({node, path});
            ++outcome.records;
        }
    }
}

}  // namespace

ImportOutcome ScanFolder(Catalogue& catalogue, Ui& ui, const FolderScan& scan, int parent)
{
    BusyScope busy(ui);
    ImportOutcome outcome;
    std::vector<PendingRecord> records;
    // All nodes exist before any PDF is read, so each row that arrives has its node to write into.
    catalogue.beginBulkChange();
    addEntries(catalogue, scan, parent, records, outcome);
    catalogue.endBulkChange();

    QStringList paths;
    for (const PendingRecord& r : records)
        paths << r.path;
    ui.splashText(QStringLiteral("  Loading Data, Please Wait... "));
    ui.progress(QStringLiteral("Loading Data, Please Wait..."));
    catalogue.beginBulkChange();
    const ProgressReport report(ui, QStringLiteral("Reading PDF Information"));
    // Reading stops once the user asks to cancel. Each file the reader cannot take adds its path
    // and reason to skipped.
    BulkRead how = BulkRead::stoppedBy([&] { return !ui.cancelRequested(); });
    how.problem = [&](int n, const QString& reason) {
        outcome.skipped << records[static_cast<size_t>(n)].path + QStringLiteral(": ") + reason;
    };
    const int read = ReadPdfInfoInOrder(
        paths,
        [&](int n, const PdfInfoRow& info) {
            const PendingRecord& r = records[static_cast<size_t>(n)];
            RecordRow row = catalogue.row(r.node);
            ApplyPdfInfo(row, info, false);
            catalogue.setRow(r.node, row);
            report.item(r.path);
            ui.splashCounter(catalogue.recordCount());
        },
        how);
    catalogue.endBulkChange();
    // Fewer rows read than paths means the read was stopped; 40 of 50, for example, marks the
    // import cancelled.
    outcome.cancelled = read < static_cast<int>(paths.size());

    ui.hideProgress();
    ui.counts(QStringLiteral("  PDF Total : %1").arg(catalogue.recordCount()));
    ui.title(ApplicationTitle());
    ui.status(QStringLiteral("Ready"));
    return outcome;
}

ImportOutcome ImportFromFolder(Workspace& workspace, Msg question)
{
    Ui& ui = workspace.ui;
    Catalogue& catalogue = workspace.catalogue;
    ImportOutcome outcome;
    const Answer answer = ui.showMessage(question);
    if (answer == Answer::Cancel)
        return outcome;
    // For the replace question, No still imports but keeps the catalogue. For the other question,
    // No imports nothing.
    if (answer == Answer::Yes || question == Msg::AskReplaceBeforeImport) {
        const QString folder = ui.chooseFolder(QString());
        if (folder.isEmpty()) {
            outcome.kind = ImportOutcome::NoFolder;
            return outcome;
        }
        const auto busy = workspace.CatalogueBusy.raise();
        ui.allowCancel(true);
        // Cancelling is allowed only while walking and reading. The guard turns it off again on
        // every way out of this branch.
        const auto noCancel = qScopeGuard([&ui] { ui.allowCancel(false); });
        if (answer == Answer::Yes) {
            catalogue.clear();
            workspace.store.markReplaced();
        }
        const int top = appendImported(catalogue, Catalogue::TopLevel, true, RootDisplayName(folder));
        const FolderScan scan = FolderScan::walk(folder, [&ui] { return !ui.cancelRequested(); });
        const ImportOutcome added = ScanFolder(catalogue, ui, scan, top);
        outcome = added;
        // The added one counts the top category made above.
        outcome.categories += 1;
        outcome.kind = ImportOutcome::Imported;
        // The walk's skips come first, then the files the read could not take.
        outcome.skipped = scan.skipped + added.skipped;
    } else {
        outcome.kind = ImportOutcome::NothingImported;
    }
    outcome.saved = workspace.store.ExportToDatabase(ExportMode::Silent, true);
    if (!outcome.skipped.isEmpty())
        ui.status(QStringLiteral("%1 files or folders could not be imported, the first: %2")
                      .arg(outcome.skipped.size())
                      .arg(outcome.skipped.first()));
    return outcome;
}
