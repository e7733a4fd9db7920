#pragma once

#include "core/Catalogue.h"

class Workspace;

struct [[nodiscard]] NodeDeletion {
    bool deleted = false;
    int parent = Catalogue::TopLevel;  // the deleted node's parent, as it stands afterwards
};

// Deletes a node with its whole subtree. With `ask` set and deletions to be confirmed,
// message 74 (category) or 14 (record) asks first; No keeps the node.
NodeDeletion DeleteNode(Workspace& workspace, int node, bool ask);
