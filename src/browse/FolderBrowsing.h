#pragma once

#include "FolderTree.h"

class Ui;

// The rules of browsing by folder.

// Which items of the folder tree's menu (also the Edit menu on the "By Folder" page)
// are available, and whether it opens at all on a right click.
struct FolderMenuState {
    bool opens = false;     // a PDF, ZIP or RAR node
    bool pdfItems = false;  // view, add to a category, encrypt: a PDF file without children
    bool extract = false;   // an archive
};

FolderMenuState FolderMenuStateOf(const FolderTree::Node* node);

// Rebuilds the tree from the local places; message 7 and false when one cannot be read
// (the places before it stay).
bool ReadFolderList(FolderTree& tree, Ui& ui);
