/*
 * Re-reads PDF information from files into catalogue records. Both entry points gather the file
 * paths and, for each path, the record nodes that refer to it, then pass them to applyReadInfo.
 * That function reads the files in order and writes each file's information into all of its nodes.
 * RefreshRecordsOfFiles reads each distinct path once for every record naming it.
 * RefreshAllPdfInfo reads once per record in node order, with progress, cancelling and a bulk
 * change around the writes.
 */
#include "PdfInfoRefresh.h"

#include "RecordInfo.h"
#include "core/Catalogue.h"
#include "core/ProgressReport.h"
#include "core/Ui.h"
#include "pdf/PdfInfoReader.h"

#include <QHash>
#include <QScopeGuard>

#include <functional>
#include <vector>

QString RefreshedPath(const Catalogue& catalogue, int node)
{
    const QString path = catalogue.row(node)[RecordColumn::FilePath].trimmed();
    // A path of "0" counts as no file, just as a blank one does.
    return path == QLatin1String("0") ? QString() : path;
}

namespace {

// Reads `files` in order and applies each one's information to its records (`nodes[n]`
// for file n); a file the reader gave up on leaves its records as they are. `applied`
// hears of each file applied.
void applyReadInfo(Catalogue& catalogue, const QStringList& files, const std::vector<std::vector<int>>& nodes,
                   BulkRead how, const std::function<void(int n)>& applied = {})
{
    // For example, problem(3) sets this to 3, so row 3 is ignored and row 4 is applied.
    int unread = -1;  // told just before its row comes
    how.problem = [&](int n, const QString&) { unread = n; };
    ReadPdfInfoInOrder(
        files,
        [&](int n, const PdfInfoRow& info) {
            if (n == unread)
                return;
            for (const int node : nodes[static_cast<size_t>(n)]) {
                RecordRow row = catalogue.row(node);
                ApplyPdfInfo(row, info, true);
                catalogue.setRow(node, row);
            }
            if (applied)
                applied(n);
        },
        how);
}

}  // namespace

void RefreshRecordsOfFiles(Catalogue& catalogue, const QStringList& paths)
{
    QStringList files;  // each file read once, however many records it has
    QHash<QString, qsizetype> indexOf;
    for (const QString& path : paths) {
        // The map is keyed by trimmed paths, so " a.pdf" and "a.pdf" are read once. Blank paths
        // are dropped.
        if (!path.trimmed().isEmpty() && !indexOf.contains(path.trimmed())) {
            indexOf.insert(path.trimmed(), files.size());
            files << path.trimmed();
        }
    }
    std::vector<std::vector<int>> nodes(static_cast<size_t>(files.size()));
    // Every node is checked against the distinct files, so all records that share a file receive
    // its information.
    for (int node = 0; node < catalogue.size(); ++node)
        if (const auto n = indexOf.constFind(RefreshedPath(catalogue, node)); n != indexOf.cend())
            nodes[static_cast<size_t>(*n)].push_back(node);
    if (!files.isEmpty())
        applyReadInfo(catalogue, files, nodes, BulkRead{});
}

void RefreshAllPdfInfo(Catalogue& catalogue, Ui& ui)
{
    ui.splashText(QStringLiteral("  Reading PDF Information... "));
    ui.status(QStringLiteral("Reading PDF Information... "));
    ui.setProgress(0, 0);

    std::vector<std::vector<int>> nodes;
    QStringList paths;
    for (int i = 0; i < catalogue.size(); ++i) {
        const QString path = RefreshedPath(catalogue, i);
        if (path.isEmpty())
            continue;
        // Each path gets one node here, so records naming the same file read it once each.
        nodes.push_back({i});
        paths << path;
    }

    catalogue.beginBulkChange();
    // The guard ends the bulk change on any way out, the cancel path included.
    const auto endBulk = qScopeGuard([&] { catalogue.endBulkChange(); });
    const int total = catalogue.size();
    const ProgressReport report(ui, QStringLiteral("Reading PDF Information"));
    applyReadInfo(catalogue, paths, nodes, BulkRead::stoppedBy([&] { return !ui.cancelRequested(); }), [&](int n) {
        ui.splashCounter(n + 1);
        // The bar shows the node index plus two out of the size plus one. With 20 nodes, node 9
        // shows 11 of 21 and node 19 shows 21 of 21.
        ui.setProgress(nodes[static_cast<size_t>(n)].front() + 2, total + 1);
        report.item(paths.at(n));
    });

    ui.setProgress(0, 0);
    ui.splashText(QStringLiteral("  Loading Data, Please Wait... "));
    ui.title(ApplicationTitle());
}
