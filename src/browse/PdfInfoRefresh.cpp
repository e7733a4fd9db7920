#include "PdfInfoRefresh.h"

#include "RecordInfo.h"
#include "core/Catalogue.h"
#include "core/ProgressReport.h"
#include "core/Ui.h"
#include "pdf/PdfInfoReader.h"

#include <QHash>
#include <QScopeGuard>

#include <optional>

QString RefreshedPath(const Catalogue& catalogue, int node)
{
    const QString path = catalogue.row(node)[RecordColumn::FilePath].trimmed();
    return path == QLatin1String("0") ? QString() : path;
}

void RefreshRecordsOfFiles(Catalogue& catalogue, const QStringList& paths)
{
    QHash<QString, std::optional<PdfInfoRow>> read;  // each file read once, however many records it has
    for (const QString& path : paths)
        if (!path.trimmed().isEmpty())
            read.insert(path.trimmed(), {});
    if (read.isEmpty())
        return;
    for (int node = 0; node < catalogue.size(); ++node) {
        const auto file = read.find(RefreshedPath(catalogue, node));
        if (file == read.end())
            continue;
        if (!*file)
            *file = ReadPdfInfoAside(file.key());
        RecordRow row = catalogue.row(node);
        ApplyPdfInfo(row, **file, true);
        catalogue.setRow(node, row);
    }
}

void RefreshAllPdfInfo(Catalogue& catalogue, Ui& ui)
{
    ui.splashText(QStringLiteral("  Reading PDF Information... "));
    ui.status(QStringLiteral("Reading PDF Information... "));
    ui.setProgress(0, 0);

    std::vector<int> nodes;
    QStringList paths;
    for (int i = 0; i < catalogue.size(); ++i) {
        const QString path = RefreshedPath(catalogue, i);
        if (path.isEmpty())
            continue;
        nodes.push_back(i);
        paths << path;
    }

    catalogue.beginBulkChange();
    const auto endBulk = qScopeGuard([&] { catalogue.endBulkChange(); });
    const int total = catalogue.size();
    const ProgressReport report(ui, QStringLiteral("Reading PDF Information"));
    BulkRead how = BulkRead::stoppedBy([&] { return !ui.cancelRequested(); });
    int unread = -1;  // told just before its row comes
    how.problem = [&](int n, const QString&) { unread = n; };
    ReadPdfInfoInOrder(
        paths,
        [&](int n, const PdfInfoRow& info) {
            if (n == unread)
                return;  // the reader gave up on it: what the record holds stays
            const int node = nodes[static_cast<size_t>(n)];
            RecordRow row = catalogue.row(node);
            ApplyPdfInfo(row, info, true);
            catalogue.setRow(node, row);
            ui.splashCounter(n + 1);
            ui.setProgress(node + 2, total + 1);
            report.item(paths.at(n));
        },
        how);

    ui.setProgress(0, 0);
    ui.splashText(QStringLiteral("  Loading Data, Please Wait... "));
    ui.title(ApplicationTitle());
}
