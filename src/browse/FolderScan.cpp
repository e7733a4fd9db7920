/*
 * Walks a folder tree depth first into a FolderScan, keeping the PDF files and only those
 * subfolders that hold a PDF somewhere below. Walk carries the cancel callback, the canonical
 * paths already entered and the skip messages through the recursion. walk() seeds the visited set
 * with every ancestor of the start folder, then moves the collected skips onto the top result.
 */
#include "FolderScan.h"

#include "DirectoryListing.h"

#include <QDir>
#include <QSet>

namespace {

bool isPdfName(const QString& name)
{
    return name.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive);
}

struct Walk {
    const std::function<bool()>& keepGoing;
    QSet<QString> visited;  // canonical paths of the folders entered
    QStringList skipped;

    FolderScan scan(const QString& path)
    {
        FolderScan result;
        result.path = path;
        // A stopped folder comes back empty, so its parent drops it as holding no PDF.
        if (keepGoing && !keepGoing())
            return result;
        // The canonical path resolves links, so two routes to one real folder meet here and only
        // the first is walked.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (visited.contains(canonical)) {
            skipped << path + QStringLiteral(" (it leads back into the folders being imported)");
            return result;
        }
        visited.insert(canonical);
        DirectoryListing listing = ListDirectory(path);
        if (!listing.readable) {
            skipped << path + QStringLiteral(" (cannot be read)");
            return result;
        }
        for (const QString& name : listing.undecodable)
            skipped << QDir(path).filePath(name) + QStringLiteral(" (the name is not valid text)");
        // Sorting before the loop makes entries come out in name order, folders and files mixed.
        SortByName(listing.entries);
        for (const DirectoryEntry& entry : listing.entries) {
            if (entry.type == DirectoryEntry::Type::Folder) {
                auto folder = std::make_unique<FolderScan>(scan(QDir(path).filePath(entry.name)));
                // An empty scan is dropped, including one that was skipped, unreadable or stopped.
                if (FolderHasPdf(*folder))
                    result.entries.push_back({QString(), std::move(folder)});
            } else if (entry.type == DirectoryEntry::Type::File && isPdfName(entry.name)) {
                result.entries.push_back({entry.name, nullptr});
            }
        }
        return result;
    }
};

}  // namespace

FolderScan FolderScan::walk(const QString& path, const std::function<bool()>& keepGoing)
{
    Walk walk{keepGoing, {}, {}};
    // A link back to a folder above the chosen one would import that folder again.
    for (QDir up(QFileInfo(path).canonicalFilePath()); up.cdUp();)
        walk.visited.insert(up.canonicalPath());
    // With the ancestors seeded (for /a/b/c the set holds /a/b, /a and /), a link inside that
    // leads back to any of them is reported as skipped rather than walked.
    FolderScan result = walk.scan(path);
    result.skipped = walk.skipped;
    return result;
}

bool FolderHasPdf(const FolderScan& scan)
{
    // Subfolders are kept only when they hold PDFs, so any entry means a PDF below.
    return !scan.entries.empty();
}
