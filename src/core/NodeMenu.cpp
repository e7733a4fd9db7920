/*
 * Works out which node-menu commands are enabled for one node. Node commands need the category
 * page and a valid index; viewing and cut/copy need a record, and lock needs a category with a
 * password.
 */
#include "NodeMenu.h"

#include "Catalogue.h"

NodeMenuState NodeMenuStateOf(const Catalogue& catalogue, int node, bool onCategoryPage)
{
    NodeMenuState state;
    // Every later call to data(node) comes after this flag in a short-circuit &&, so an invalid
    // index is never read.
    const bool selected = onCategoryPage && catalogue.isValidIndex(node);
    const bool record = selected && !catalogue.isCategory(node);
    state.remove = selected;
    state.backup = selected;
    state.viewPdf = record;
    state.viewReference = record;
    state.lock = selected && catalogue.isCategory(node) && catalogue.data(node).HasPassword();
    state.showsUnlock = selected && catalogue.data(node).Locked;
    state.encrypt = selected;
    state.cutCopy = record;
    // Paste ignores the selected node: it depends only on the page and on whether the clipboard
    // row has a non-blank display name.
    state.paste = onCategoryPage && !catalogue.clipboard[RecordColumn::DisplayName].trimmed().isEmpty();
    return state;
}
