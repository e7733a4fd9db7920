/*
 * Implements paste, move and copy-file. Each names a node by its FileID and reaches it past locked
 * categories. Paste and move then change the tree and save the catalogue, while copy-file copies
 * the record's file elsewhere. Paste and move open the catalogue for writing before looking at any
 * node, while copy-file only loads it, since the catalogue itself is not changed.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "NodeJson.h"
#include "core/Workspace.h"
#include "editing/DropRules.h"
#include "editing/FileCopy.h"
#include "editing/RecordClipboard.h"

#include <QJsonDocument>

namespace {

// The node an option names by its FileID; -1 (with a line on stderr) when none has it.
int nodeOption(CliContext& context, const Catalogue& catalogue, const char* option)
{
    bool ok = false;
    const int node = catalogue.NodeOfRow(context.value(option).toInt(&ok));
    if (!ok || node < 0)
        context.err << "quillery-cli: " << context.value(option) << " is the FileID of no node\n";
    return ok ? node : -1;
}

}  // namespace

int RunPaste(CliContext& context)
{
    // Exactly one of --into and --top: both or neither is a usage error.
    if (context.isSet("into") == context.isSet("top"))
        return context.usageError();
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    const int record = context.openNodeForWriting(*workspace, context.args.first());
    if (record < 0)
        return 1;
    Catalogue& catalogue = workspace->catalogue;
    if (!CopyRecord(catalogue, record)) {
        context.err << "quillery-cli: only records are copied; " << context.args.first() << " is a category\n";
        return 1;
    }
    const int target = context.isSet("into") ? nodeOption(context, catalogue, "into") : Catalogue::TopLevel;
    // Pasting into a category needs that category's own password too, hence itself is true.
    if (context.isSet("into") && (target < 0 || !context.reachNode(catalogue, target, true)))
        return 1;
    const PasteOutcome pasted = PasteRecord(*workspace, target);
    if (pasted.kind != PasteOutcome::Pasted || context.saveCatalogue(*workspace) != 0)
        return 1;
    context.out << QJsonDocument(NodeJson(catalogue, pasted.node)).toJson(QJsonDocument::Indented);
    return 0;
}

int RunMove(CliContext& context)
{
    const bool onto = context.isSet("onto");
    // Either --onto with --place or --end alone, never both; --end drops below the rows.
    if (onto == context.isSet("end") || (onto && !context.isSet("place")))
        return context.usageError();
    const QString place = context.value("place");
    if (onto && place != QLatin1String("child") && place != QLatin1String("before"))
        return context.usageError();
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    const int dragged = context.openNodeForWriting(*workspace, context.args.first());
    if (dragged < 0)
        return 1;
    Catalogue& catalogue = workspace->catalogue;
    const int drop = onto ? nodeOption(context, catalogue, "onto") : -1;
    // Placing as a child enters the drop node, so its own lock is asked; placing before it only
    // needs the categories above it.
    if (onto && (drop < 0 || !context.reachNode(catalogue, drop, place == QLatin1String("child"))))
        return 1;
    // The drop as the tree makes it: on the label (child), the indent (before), or the
    // empty space below the rows (the end of the top level).
    const HitArea hit = !onto ? HitArea::BelowRows : place == QLatin1String("child") ? HitArea::Label : HitArea::Indent;
    const FolderTree noFolders{QString()};
    // The empty folder tree leaves both ends in the catalogue; DropActionOf decides whether this
    // drop is a move and where it lands.
    const DropAction action = DropActionOf(catalogue, noFolders, {DropEnd::Catalogue, dragged, nullptr},
                                           {DropEnd::Catalogue, drop, nullptr}, hit);
    // Where the node stands: its parent (by key, which survives the move) and its place there.
    const auto standing = [&catalogue](int node) {
        const int parent = catalogue.parentOf(node);
        return std::pair(parent < 0 ? 0 : catalogue.node(parent).key, catalogue.childPosition(node));
    };
    const auto before = standing(dragged);
    int moved = dragged;
    // Any other action kind leaves moved equal to dragged and its standing unchanged, which
    // reports nothing moved and exits 1.
    if (action.kind == DropAction::Move)
        catalogue.moveSubtree(dragged, action.place, action.anchor, &moved);
    // Comparing parent key and position catches a move that puts the node back under the same
    // parent at the same place.
    const bool changed = standing(moved) != before;
    if (!changed) {
        context.out << "nothing moved" << Qt::endl;
        return 1;
    }
    if (context.saveCatalogue(*workspace) != 0)
        return 1;
    context.out << "moved" << Qt::endl;
    return 0;
}

int RunCopyFile(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    // Only loads the catalogue; no write lock is taken since nothing in it changes.
    if (workspace->store.ConnectAndLoad() != StoreOutcome::Done)
        return 1;
    const Catalogue& catalogue = workspace->catalogue;
    bool ok = false;
    const int node = catalogue.NodeOfRow(context.args.first().toInt(&ok));
    if (!ok || node < 0 || catalogue.isCategory(node)) {
        context.err << "quillery-cli: " << context.args.first() << " is the FileID of no record\n";
        return 1;
    }
    if (!context.reachNode(workspace->catalogue, node))
        return 1;
    // With --overwrite every question the copy asks through the Ui is answered Yes.
    if (context.isSet("overwrite"))
        context.ui.setPreset(CliUi::Preset::Yes);
    const FileCopy copied = CopyFileInto(catalogue.row(node)[RecordColumn::FilePath], context.args.at(1), context.ui);
    switch (copied.kind) {
    case FileCopy::Copied: context.out << "copied to " << copied.destination << Qt::endl; return 0;
    case FileCopy::SameFile:
        context.err << "quillery-cli: " << copied.destination << " is the record's file itself\n";
        return 1;
    case FileCopy::Declined: return 1;
    case FileCopy::Failed: context.err << "quillery-cli: the copy failed: " << copied.reason << "\n"; return 1;
    }
    return 1;
}
