#pragma once

#include "NodeForm.h"

class Workspace;

struct [[nodiscard]] NodeStored {
    bool stored = false;  // false: it would duplicate a sibling (message 6 was shown)
    int node = -1;        // the stored node's index
    int listNode = -1;    // what to list: a category itself, a record's parent (-1: the top)
};

// Stores the dialog's values: Modify updates the node (and moves it with its subtree to
// the end of a newly chosen parent); the other modes add a last child. The duplicate
// rule is read from the settings at each store, so a change applies at once.
NodeStored StoreNode(Workspace& workspace, const NodeForm& form);
