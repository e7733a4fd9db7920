#include "CategoryChoices.h"

#include "Catalogue.h"

namespace {

bool offered(const Catalogue& catalogue, int node)
{
    return catalogue.isCategory(node) || !catalogue.childrenOf(node).empty();
}

CategoryChoice choiceOf(const Catalogue& catalogue, int node)
{
    CategoryChoice choice{
        catalogue.row(node)[RecordColumn::DisplayName], catalogue.CategoryPath(node), catalogue.RowOfNode(node), {}};
    if (catalogue.data(node).Locked)
        return choice;  // what a locked category holds stays out of sight
    for (const int child : catalogue.childrenOf(node))
        if (offered(catalogue, child))
            choice.children.push_back(choiceOf(catalogue, child));
    return choice;
}

}  // namespace

std::vector<CategoryChoice> CategoryChoices(const Catalogue& catalogue)
{
    std::vector<CategoryChoice> choices;
    for (const int top : catalogue.childrenOf(Catalogue::TopLevel))
        if (catalogue.isCategory(top))
            choices.push_back(choiceOf(catalogue, top));
    if (choices.empty())
        choices.push_back({CategoryChoice::topmost, CategoryChoice::topmost, -1, {}});
    return choices;
}
