#pragma once

#include "browse/FolderTree.h"

#include <QString>

class Catalogue;
class Ui;

// What the Encrypt command acts on: a category (its password), a PDF file (its
// encryption), or nothing, its message shown.
struct [[nodiscard]] EncryptTarget {
    enum Kind { Refused, Category, PdfFile };
    Kind kind = Refused;
    int node = -1;  // Category
    QString path;   // PdfFile
};

// On the category page: 5 without a node, else the category, or the record's file.
EncryptTarget EncryptTargetInCatalogue(const Catalogue& catalogue, int node, Ui& ui);
// On the folder page: 5 without a node, 36 inside an archive, 64 unless a PDF file.
EncryptTarget EncryptTargetInFolders(const FolderTree& tree, const FolderTree::Node* node, Ui& ui);
