#include "NodeMenu.h"

#include "Catalogue.h"

NodeMenuState NodeMenuStateOf(const Catalogue& catalogue, int node, bool onCategoryPage)
{
    NodeMenuState state;
    const bool selected = onCategoryPage && catalogue.isValidIndex(node);
    const bool record = selected && !catalogue.isCategory(node);
    state.remove = selected;
    state.viewPdf = record;
    state.viewReference = record;
    state.showsUnlock = selected && catalogue.data(node).Locked;
    return state;
}
