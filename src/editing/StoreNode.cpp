/*
 * Writes the record dialog's form into the catalogue. First the duplicate rule is read fresh from
 * the settings and checked against the siblings under the chosen parent. Then rowOf turns the form
 * into a row, and StoreNode either updates the edited node, moving it when its parent changed, or
 * adds a new last child. The result tells the caller which node was stored and which node to list.
 */
#include "StoreNode.h"

#include "core/DuplicateRule.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/settings/SettingsAccess.h"

namespace {

DuplicateRule readDuplicateRule(Workspace& workspace)
{
    // The values read at start-up are the settings' own unless the file broke since.
    return TrySettings([&] {
               // TrySettings yields nothing when reading fails, and then the options already
               // loaded decide the rule.
               return DuplicateRule{ReadOption(workspace.settings, workspace.paths, &Options::DuplicateMode),
                                    ReadOption(workspace.settings, workspace.paths, &Options::DupDisplayName),
                                    ReadOption(workspace.settings, workspace.paths, &Options::DupFilePath)};
           })
        .value_or(DuplicateRule::of(workspace.options));
}

bool duplicatesSibling(const Catalogue& catalogue, int parent, int self, const QString& name, const QString& path,
                       const DuplicateRule& rule)
{
    for (const int sibling : catalogue.childrenOf(parent))
        if (sibling != self && rule.duplicates(name, path, catalogue.row(sibling), DuplicateRule::Compare::Trimmed))
            return true;
    return false;
}

// The record row as the dialog writes it; a category's file and PDF fields are one blank.
RecordRow rowOf(const NodeForm& form)
{
    const bool record = form.isRecord();
    // A category's file and PDF columns get a single space rather than the real values.
    auto fileField = [record](const QString& text) { return record ? text : QStringLiteral(" "); };
    const PdfInfoRow& info = form.info;
    RecordRow row;
    row[RecordColumn::DisplayName] = form.displayName;
    row[RecordColumn::FilePath] = fileField(form.filePath);
    row[RecordColumn::Title] = fileField(form.properties.title);
    row[RecordColumn::Subject] = fileField(form.properties.subject);
    row[RecordColumn::Author] = fileField(form.properties.author);
    row[RecordColumn::Keywords] = fileField(form.properties.keywords);
    row[RecordColumn::Version] = fileField(info[PdfField::Version]);
    row[RecordColumn::Pages] = fileField(info[PdfField::PageCount]);
    row[RecordColumn::Security] = fileField(info[PdfField::EncryptionLevel]);
    row[RecordColumn::Producer] = fileField(info[PdfField::Producer]);
    row[RecordColumn::Creator] = fileField(info[PdfField::Creator]);
    row[RecordColumn::FileSize] = fileField(info[PdfField::FileSize]);
    row[RecordColumn::Created] = fileField(info[PdfField::Created]);
    row[RecordColumn::Modified] = fileField(info[PdfField::Modified]);
    row[RecordColumn::Accessed] = fileField(info[PdfField::Accessed]);
    row[RecordColumn::Attribute] = fileField(info[PdfField::Attribute].trimmed());
    row[RecordColumn::RefFile] = fileField(form.refFile);
    row[RecordColumn::Importance] = ImportanceText(form.rank);
    // When the comment serves as the hint, the hint column is stored empty.
    row[RecordColumn::Hint] = form.commentAsHint ? QString() : form.hint;
    row[RecordColumn::Comment] = form.comment;
    row[RecordColumn::CatelogFlg] = BoolText(form.category);
    row[RecordColumn::CommentAsHint] = BoolText(form.commentAsHint);
    return row;
}

}  // namespace

NodeStored StoreNode(Workspace& workspace, const NodeForm& form)
{
    Catalogue& catalogue = workspace.catalogue;
    // Both "[TOPMOST]" (-1) and a blank choice (0) map to the top level here.
    const int parent = form.categoryId >= 1 ? catalogue.NodeOfRow(form.categoryId) : Catalogue::TopLevel;
    const bool modify = form.mode == NodeFormMode::Modify;
    const int self = modify ? form.node : -1;
    const DuplicateRule rule = readDuplicateRule(workspace);
    if (rule.checks()
        && duplicatesSibling(catalogue, parent, self, form.displayName, form.isRecord() ? form.filePath : QString(),
                             rule)) {
        workspace.ui.showMessage(Msg::DuplicatedNode);
        return {};
    }

    const RecordRow row = rowOf(form);
    int node = self;
    if (modify) {
        NodeData data = catalogue.data(node);
        data.IsCategory = form.category;
        data.Rank = form.rank;
        data.CommentAsHint = form.commentAsHint;
        // A stored Modify always leaves the node unlocked.
        data.Locked = false;
        catalogue.setRow(node, row);
        catalogue.setData(node, data);
        // A new parent, "[TOPMOST]" included, takes the node with its subtree at its end.
        if (form.categoryId != form.openedParentId && form.categoryId != 0)
            catalogue.moveSubtree(node, Place::LastChild, parent, &node);
    } else {
        // A new node takes its defaults from MakeNode; only its rank and comment-as-hint come from
        // the form.
        NewNode added = MakeNode(form.category, form.displayName);
        added.data.Rank = form.rank;
        added.data.CommentAsHint = form.commentAsHint;
        node = catalogue.addNode(Place::LastChild, parent, added.data, row);
    }
    // A stored category lists itself. A record lists its parent as it stands after any move.
    return {true, node, form.category ? node : catalogue.parentOf(node)};
}
