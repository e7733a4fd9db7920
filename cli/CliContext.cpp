/*
 * Helpers that every subcommand calls through its CliContext: option values with path values made
 * absolute, the usage line on error, and the steps that open the catalogue for changes. Writing
 * follows a fixed order: take the store's write lock, read the settings, open the store, reach the
 * node past any locked categories above it, and at the end export with saveCatalogue. A helper
 * that fails returns -1 or false (or 1 from saveCatalogue), so callers only return 1 or the usage
 * status.
 */
#include "CliCommand.h"
#include "CliPaths.h"
#include "browse/PdfInfoRefresh.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"

#include <algorithm>
#include <cstring>

QString CliCommand::synopsis() const
{
    return QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(usage)).trimmed();
}

QStringList CliContext::values(const char* option) const
{
    QStringList given = parser.values(QLatin1String(option));
    const auto declared = std::find_if(command.options.begin(), command.options.end(),
                                       [option](const CliOption& o) { return std::strcmp(o.name, option) == 0; });
    // Only an option declared with a value name that stands for a path, such as FILE, has its
    // values made absolute; values named ID or TEXT pass through as given.
    if (declared != command.options.end() && declared->valueName && NamesPath(QLatin1String(declared->valueName)))
        for (QString& value : given)
            value = AbsolutePath(value);
    return given;
}

int CliContext::usageError() const
{
    err << "usage: quillery-cli " << command.synopsis() << "\n";
    return kUsageError;
}

bool CliContext::lockForWriting(Workspace& workspace) const
{
    if (workspace.store.lockForWriting())
        return true;
    err << "quillery-cli: the catalogue is in use by another Quillery program: " << workspace.store.lockHolder()
        << '\n';
    return false;
}

bool CliContext::openForWriting(Workspace& workspace) const
{
    // Short-circuits in order: without the lock the settings are not read, and the store is opened
    // only after the settings were read.
    return lockForWriting(workspace)
        && ReadOptions(workspace.settings, workspace.paths, workspace.options, workspace.periodicBackup, ui)
        && workspace.store.OpenForWriting() == StoreOutcome::Done;
}

int CliContext::openNodeForWriting(Workspace& workspace, const QString& id) const
{
    if (!openForWriting(workspace))
        return -1;
    bool ok = false;
    const int node = workspace.catalogue.NodeOfRow(id.toInt(&ok));
    if (!ok || node < 0) {
        err << "quillery-cli: " << id << " is the FileID of no node\n";
        return -1;
    }
    return reachNode(workspace.catalogue, node) ? node : -1;
}

bool CliContext::reachNode(Catalogue& catalogue, int node, bool itself) const
{
    std::vector<int> locked;
    // Walks from the node itself or from its parent up to the root, so the list holds the locked
    // categories innermost first until it is reversed.
    for (int n = itself ? node : catalogue.parentOf(node); n >= 0; n = catalogue.parentOf(n))
        if (catalogue.isCategory(n) && catalogue.data(n).Locked)
            locked.push_back(n);
    std::reverse(locked.begin(), locked.end());  // outermost first
    for (const int category : locked) {
        // Stops at the first refused password; categories further in are never asked.
        if (!CategoryLock::askCategoryPassword(catalogue, category, ui)) {
            err << "quillery-cli: " << catalogue.CategoryPath(category) << " is locked\n";
            return false;
        }
    }
    return true;
}

int CliContext::saveCatalogue(Workspace& workspace) const
{
    return workspace.store.ExportToDatabase(ExportMode::Silent, false) == StoreOutcome::Done ? 0 : 1;
}

QString CliContext::documentPassword() const
{
    return ui.passwordsFromStdin() ? ui.nextPassword().value_or(QStringLiteral(" ")) : QStringLiteral(" ");
}

std::unique_ptr<Workspace> CliContext::workspace(PdfInfo info) const
{
    auto made = std::make_unique<Workspace>(paths, ui, info == PdfInfo::Refreshed ? RefreshAllPdfInfo : nullptr);
    if (!database.isEmpty())
        made->store.useServer(database);
    return made;
}
