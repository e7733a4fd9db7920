#pragma once

class Catalogue;
class Workspace;

// Copies a record's whole row into the catalogue's clipboard; false (nothing copied)
// when the node is not a record.
bool CopyRecord(Catalogue& catalogue, int node);

struct [[nodiscard]] PasteOutcome {
    enum Kind { Nothing, Duplicate, Pasted };
    Kind kind = Nothing;
    int node = -1;    // the pasted node
    int target = -1;  // the category it went into; -1 at the top level
};

// Pastes the clipboard as the last child of the selected category (a selected record's
// parent; the top level with nothing selected). An empty clipboard does nothing; a
// duplicate under the duplicate settings shows message 6 and changes nothing.
PasteOutcome PasteRecord(Workspace& workspace, int selected);
