#include "CliCommand.h"
#include "browse/PdfInfoRefresh.h"
#include "core/Workspace.h"

QString CliCommand::synopsis() const
{
    return QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(usage)).trimmed();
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
    return node;
}

int CliContext::saveCatalogue(Workspace& workspace) const
{
    return workspace.store.ExportToDatabase(ExportMode::Silent, false) == StoreOutcome::Done ? 0 : 1;
}

QString CliContext::documentPassword() const
{
    return ui.passwordsFromStdin() ? ui.nextPassword().value_or(QStringLiteral(" ")) : QStringLiteral(" ");
}

std::unique_ptr<Workspace> CliContext::workspace() const
{
    return std::make_unique<Workspace>(paths, ui, RefreshAllPdfInfo);
}
