#pragma once

class Workspace;

// Deletes a node with its whole subtree. With `ask` set and deletions to be confirmed,
// message 74 (category) or 14 (record) asks first; No keeps the node. Returns the
// parent's index after the deletion (-1 at the top level), or -2 when nothing was
// deleted.
int DeleteNode(Workspace& workspace, int node, bool ask);
