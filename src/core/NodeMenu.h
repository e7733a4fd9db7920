#pragma once

class Catalogue;

// Which items of the catalogue tree's node menu (also the Edit menu on the
// "By Category" page) are available for the selected node.
struct NodeMenuState {
    bool add = true;       // the Add submenu: always
    bool remove = false;   // a node is selected
    bool backup = false;   // a node is selected
    bool viewPdf = false;  // a record is selected
    bool viewReference = false;
    bool lock = false;         // a category with a password
    bool showsUnlock = false;  // the lock item reads "Unlock": the node is locked
    bool encrypt = false;      // a node is selected: a category's password, a record's file
    bool cutCopy = false;      // a record: the clipboard holds records only
    bool paste = false;        // the clipboard holds a record with a display name
};

// `node` is the selected node or -1; the menu acts on it only on the category page.
NodeMenuState NodeMenuStateOf(const Catalogue& catalogue, int node, bool onCategoryPage);
