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
    err << "quillery-cli: the catalogue is in use by another Quillery program\n";
    return false;
}

QString CliContext::documentPassword() const
{
    return ui.passwordsFromStdin() ? ui.nextPassword().value_or(QStringLiteral(" ")) : QStringLiteral(" ");
}

std::unique_ptr<Workspace> CliContext::workspace() const
{
    return std::make_unique<Workspace>(paths, ui, RefreshAllPdfInfo);
}
