#include "FolderScan.h"

#include <QCollator>
#include <QDir>
#include <QSet>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace {

bool isPdfName(const QString& name)
{
    return name.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive);
}

struct Walk {
    const std::function<bool()>& keepGoing;
    QSet<QString> visited;  // canonical paths of the folders entered
    QStringList skipped;
    QCollator order;

    Walk(const std::function<bool()>& go) : keepGoing(go)
    {
        order.setNumericMode(true);
        order.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // The names in a folder. Qt leaves out names that are not valid text, so the folder is
    // read here directly where names are bytes, and such names are reported instead.
    QStringList namesIn(const QString& path)
    {
#ifdef Q_OS_UNIX
        QStringList names;
        DIR* dir = ::opendir(QFile::encodeName(path).constData());
        if (!dir)
            return names;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray raw(entry->d_name);
            if (raw == "." || raw == "..")
                continue;
            const QString name = QFile::decodeName(raw);
            if (QFile::encodeName(name) == raw)
                names << name;
            else
                skipped << QDir(path).filePath(name) + QStringLiteral(" (the name is not valid text)");
        }
        ::closedir(dir);
        return names;
#else
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
#endif
    }

    FolderScan scan(const QString& path)
    {
        FolderScan result;
        result.path = path;
        if (keepGoing && !keepGoing())
            return result;
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (visited.contains(canonical)) {
            skipped << path + QStringLiteral(" (leads back into a folder already imported)");
            return result;
        }
        visited.insert(canonical);
        const QDir dir(path);
        if (!dir.isReadable()) {
            skipped << path + QStringLiteral(" (cannot be read)");
            return result;
        }
        QStringList names = namesIn(path);
        std::sort(names.begin(), names.end(), [this](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
        for (const QString& name : names) {
            const QFileInfo entry(dir.filePath(name));
            if (entry.isDir()) {
                auto folder = std::make_unique<FolderScan>(scan(entry.filePath()));
                if (FolderHasPdf(*folder))
                    result.entries.push_back({QString(), std::move(folder)});
            } else if (isPdfName(entry.fileName())) {
                result.entries.push_back({entry.fileName(), nullptr});
            }
        }
        return result;
    }
};

}  // namespace

FolderScan FolderScan::walk(const QString& path, const std::function<bool()>& keepGoing)
{
    Walk walk(keepGoing);
    FolderScan result = walk.scan(path);
    result.skipped = walk.skipped;
    return result;
}

bool FolderHasPdf(const FolderScan& scan)
{
    // Subfolders are kept only when they hold PDFs, so any entry means a PDF below.
    return !scan.entries.empty();
}
