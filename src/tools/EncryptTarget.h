#pragma once

#include "browse/FolderTree.h"
#include "core/Msg.h"

#include <QString>

#include <optional>

class Catalogue;

// What the Encrypt command acts on: a category (its password), a PDF file (its
// encryption), or nothing, with the message that says why.
struct [[nodiscard]] EncryptTarget {
    enum Kind { Refused, Category, PdfFile };
    Kind kind = Refused;
    Msg refusal = Msg::ChooseRecordFirst;
    int node = -1;  // Category
    QString path;   // PdfFile
};

// On the category page: 5 without a node, else the category, or the record's file.
EncryptTarget EncryptTargetInCatalogue(const Catalogue& catalogue, int node);
// On the folder page: 5 without a node, 36 inside an archive, 64 unless a PDF file.
EncryptTarget EncryptTargetInFolders(const FolderTree& tree, const FolderTree::Node* node);
