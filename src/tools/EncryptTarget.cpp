/*
 * Decides what an encrypt command acts on from the selection, either a catalogue node or a folder
 * tree node. When the selection cannot be encrypted, it shows a message and returns a
 * value-initialized target.
 */
#include "EncryptTarget.h"

#include "core/Catalogue.h"
#include "core/Ui.h"

namespace {

EncryptTarget refused(Msg message, Ui& ui)
{
    ui.showMessage(message);
    return {};
}

}  // namespace

EncryptTarget EncryptTargetInCatalogue(const Catalogue& catalogue, int node, Ui& ui)
{
    if (!catalogue.isValidIndex(node))
        return refused(Msg::ChooseRecordFirst, ui);
    // A category target carries its node and no path; a file target carries the path and the node
    // -1.
    if (catalogue.isCategory(node))
        return {EncryptTarget::Category, node, {}};
    return {EncryptTarget::PdfFile, -1, catalogue.row(node)[RecordColumn::FilePath]};
}

EncryptTarget EncryptTargetInFolders(const FolderTree& tree, const FolderTree::Node* node, Ui& ui)
{
    if (!node)
        return refused(Msg::ChooseRecordFirst, ui);
    // Tested before the name, so a PDF inside an archive gets the archive message.
    if (FolderTree::enclosingArchive(*node))
        return refused(Msg::ExtractArchiveFirst, ui);
    // A node with children is refused even when its name looks like a PDF.
    if (!FolderTree::isPdfName(node->text) || !node->children.empty())
        return refused(Msg::NotAPdfSelected, ui);
    return {EncryptTarget::PdfFile, -1, tree.path(*node)};
}
