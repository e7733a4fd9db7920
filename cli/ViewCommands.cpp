/*
 * Implements the view, recent and preview-size commands, each starting from the options the
 * program reads at start. view plans how the external viewer opens the file, with --exe and
 * --param overriding the stored viewer. It then either prints the call (--dry-run) or starts it
 * detached and remembers the file. recent lists the history slots. preview-size reports the
 * window, panel and viewer sizes computed for the file's first page.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "browse/PreviewRules.h"
#include "browse/Viewing.h"
#include "core/Workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {

// The options as the program reads them at start; false when they cannot be read.
bool readOptions(Workspace& workspace)
{
    return ReadOptions(workspace.settings, workspace.paths, workspace.options, workspace.periodicBackup, workspace.ui);
}

void printList(CliContext& context, const QStringList& items)
{
    if (context.isSet("json")) {
        context.out << QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Indented);
        return;
    }
    for (const QString& item : items)
        context.out << TerminalText(item) << '\n';
}

}  // namespace

int RunView(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!readOptions(*workspace))
        return 1;
    Options& options = workspace->options;
    options.InnerViewer = false;  // the command line has no viewer of its own
    if (context.isSet("exe"))
        options.ViewerEXE = context.value("exe");
    if (context.isSet("param"))
        options.ViewerParam = context.value("param");
    const ViewPlan plan = PlanView(options, context.args.first(), QString());
    if (plan.kind == ViewPlan::Invalid) {
        context.ui.showMessage(Msg::CannotOpenFile);
        return 1;
    }
    // A blank program is refused before the dry run as well, so --dry-run never prints a call that
    // cannot start.
    if (plan.call.program.trimmed().isEmpty()) {
        context.err << "quillery-cli: no viewer program is set: give --exe or set ViewerEXE\n";
        return 1;
    }
    if (context.isSet("dry-run")) {
        // The program comes first, then its arguments, one per line or as one JSON array.
        printList(context, QStringList{plan.call.program} + plan.call.arguments);
        return 0;
    }
    if (!QProcess::startDetached(plan.call.program, plan.call.arguments)) {
        context.err << "quillery-cli: the viewer program " << plan.call.program << " could not be started\n";
        return 1;
    }
    // Only a viewer that started is remembered, under the plan's path rather than the raw
    // argument.
    RememberViewedFile(*workspace, plan.path);
    return 0;
}

int RunRecent(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!readOptions(*workspace))
        return 1;
    QStringList entries;
    // Each history slot is trimmed and listed, empty slots included, so positions stay as stored.
    for (const QString& slot : workspace->options.His)
        entries << slot.trimmed();
    printList(context, entries);
    return 0;
}

int RunPreviewSize(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!readOptions(*workspace))
        return 1;
    bool dpiOk = true, zoomOk = true;
    // dpi defaults to 96 and zoom to the stored ZoomRate. A non-number, or a dpi of zero or less
    // such as --dpi 0, is a usage error.
    const double dpi = context.isSet("dpi") ? context.value("dpi").toDouble(&dpiOk) : 96.0;
    const int zoom = context.isSet("zoom") ? context.value("zoom").toInt(&zoomOk) : workspace->options.ZoomRate;
    if (!dpiOk || !zoomOk || dpi <= 0)
        return context.usageError();
    const auto measure = PreviewRules::measure(context.args.first());
    if (!measure) {
        context.ui.showMessage(Msg::CannotOpenFile);
        return 1;
    }
    const PreviewRules::Layout layout = PreviewRules::layoutFor(measure->firstPageInches, dpi, zoom);
    const auto size = [](const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    context.out << "window " << size(layout.window) << "\npanel " << size(layout.panel.size()) << "\nviewer "
                << size(layout.viewer.size()) << '\n';
    return 0;
}
