#include "EncryptTarget.h"

#include "core/Catalogue.h"

EncryptTarget EncryptTargetInCatalogue(const Catalogue& catalogue, int node)
{
    if (!catalogue.isValidIndex(node))
        return {};
    if (catalogue.isCategory(node))
        return {EncryptTarget::Category, Msg::ChooseRecordFirst, node, {}};
    return {EncryptTarget::PdfFile, Msg::ChooseRecordFirst, -1, catalogue.row(node)[RecordColumn::FilePath]};
}

EncryptTarget EncryptTargetInFolders(const FolderTree& tree, const FolderTree::Node* node)
{
    if (!node)
        return {};
    if (FolderTree::enclosingArchive(*node))
        return {EncryptTarget::Refused, Msg::ExtractArchiveFirst, -1, {}};
    if (!FolderTree::isPdfName(node->text) || !node->children.empty())
        return {EncryptTarget::Refused, Msg::NotAPdfSelected, -1, {}};
    return {EncryptTarget::PdfFile, Msg::ChooseRecordFirst, -1, tree.path(*node)};
}
