#include "CliCommand.h"
#include "Commands.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"

namespace {

// The category a FileID names, in a catalogue opened for writing; -1 (with a line on
// stderr) when there is none.
int openCategory(CliContext& context, Workspace& workspace)
{
    const int node = context.openNodeForWriting(workspace, context.args.first());
    if (node >= 0 && !workspace.catalogue.isCategory(node)) {
        context.err << "quillery-cli: " << context.args.first() << " is the FileID of a record, not a category\n";
        return -1;
    }
    return node;
}

}  // namespace

int RunPassword(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    const int node = openCategory(context, *workspace);
    if (node < 0 || !CategoryLock::askNewCategoryPassword(workspace->catalogue, node, context.ui))
        return 1;
    const bool set = workspace->catalogue.data(node).HasPassword();
    if (context.saveCatalogue(*workspace) != 0)
        return 1;
    context.out << (set ? "password set for " : "password removed from ") << workspace->catalogue.CategoryPath(node)
                << Qt::endl;
    return 0;
}

int RunVerifyPassword(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    const int node = openCategory(context, *workspace);
    if (node < 0)
        return 1;
    if (!workspace->catalogue.data(node).HasPassword()) {
        context.err << "quillery-cli: the category has no password\n";
        return 1;
    }
    if (!CategoryLock::askCategoryPassword(workspace->catalogue, node, context.ui))
        return 1;
    // A password kept in plain text until now is stored as its hash from here on.
    return context.saveCatalogue(*workspace);
}
