/*
 * Builds the category chooser's tree by walking down from the top level. A top-level node is kept
 * only if it is a category; below that, choiceOf recurses into every child that IsCategoryChoice
 * accepts. An empty result becomes the single "[TOPMOST]" choice with id -1.
 */
#include "CategoryChoices.h"

#include "Catalogue.h"

namespace {

CategoryChoice choiceOf(const Catalogue& catalogue, int node)
{
    CategoryChoice choice{
        catalogue.row(node)[RecordColumn::DisplayName], catalogue.CategoryPath(node), catalogue.RowOfNode(node), {}};
    for (const int child : catalogue.childrenOf(node))
        if (IsCategoryChoice(catalogue, child))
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

bool IsCategoryChoice(const Catalogue& catalogue, int node)
{
    return catalogue.isValidIndex(node) && (catalogue.isCategory(node) || !catalogue.childrenOf(node).empty());
}
