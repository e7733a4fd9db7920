/*
 * Copies a record's row into the catalogue's clipboard and pastes it back as a new last child. The
 * paste first resolves the selection to a category or to the top level. It then applies the
 * duplicate rule taken from the workspace options, and finally rebuilds the node data from the
 * row's text columns.
 */
#include "RecordClipboard.h"

#include "core/DuplicateRule.h"
#include "core/Ui.h"
#include "core/Workspace.h"

bool CopyRecord(Catalogue& catalogue, int node)
{
    // Categories and invalid indices are never copied, and the clipboard is left as it was.
    if (!catalogue.isValidIndex(node) || catalogue.isCategory(node))
        return false;
    // The whole row is copied, so a later paste brings back every column.
    catalogue.clipboard = catalogue.row(node);
    return true;
}

PasteOutcome PasteRecord(Workspace& workspace, int selected)
{
    Catalogue& catalogue = workspace.catalogue;
    if (catalogue.clipboardEmpty())
        return {};
    // A selected record gives its parent, which is -1 for a top-level record.
    int target = catalogue.isValidIndex(selected) ? selected : Catalogue::TopLevel;
    if (target >= 0 && !catalogue.isCategory(target))
        target = catalogue.parentOf(target);
    const RecordRow& copied = catalogue.clipboard;

    const DuplicateRule rule = DuplicateRule::of(workspace.options);
    if (rule.checks()) {
        // Into a category its children count; at the top level, every node.
        const auto duplicates = [&](int node) {
            // Names and paths are compared as stored, without trimming.
            return rule.duplicates(copied[RecordColumn::DisplayName], copied[RecordColumn::FilePath],
                                   catalogue.row(node), DuplicateRule::Compare::AsStored);
        };
        bool found = false;
        if (target >= 0) {
            // Once a duplicate is found, the || skips the rest of the comparisons.
            for (const int child : catalogue.childrenOf(target))
                found = found || duplicates(child);
        } else {
            for (int node = 0; node < catalogue.size() && !found; ++node)
                found = duplicates(node);
        }
        if (found) {
            workspace.ui.showMessage(Msg::DuplicatedNode);
            // The target is still returned, so the caller knows where the paste was aimed.
            return {PasteOutcome::Duplicate, -1, target};
        }
    }

    NodeData data;
    // The node's data is rebuilt from the row's text: category flag, rank and comment-as-hint.
    data.IsCategory = TextBool(copied[RecordColumn::CatelogFlg]);
    data.Rank = RankOfText(copied[RecordColumn::Importance]);
    data.CommentAsHint = TextBool(copied[RecordColumn::CommentAsHint]);
    const int node = catalogue.addNode(Place::LastChild, target, data, copied);
    return {PasteOutcome::Pasted, node, target};
}
