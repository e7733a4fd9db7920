/*
 * Turns the stored options into what the main window restores at start, and splits a splitter's
 * width between the tree area and the grid.
 */
#include "WindowState.h"

#include "Catalogue.h"
#include "settings/Options.h"

#include <algorithm>

WindowStateToRestore WindowStateFrom(const Options& options, const Catalogue& catalogue)
{
    WindowStateToRestore state;
    state.restore = options.PreviewPos;
    // Without PreviewPos the state comes back with every other field at its default.
    if (!state.restore)
        return state;
    if (!catalogue.isEmpty()) {
        // A negative LastExplorer selects node 0.
        const int node = std::clamp(options.LastExplorer, 0, catalogue.size() - 1);
        if (const int parent = catalogue.parentOf(node); parent >= 0)
            state.select.push_back(parent);
        state.select.push_back(node);
    }
    state.position = QPoint(options.MainPosX, options.MainPosY);
    state.maximized = options.MainStatus == 1;
    state.showTree = options.ShowTreeView;
    state.categoryPage = options.ShowPDFPage;
    return state;
}

std::optional<TreeAreaSplit> TreeAreaSplitFor(int rememberedWidth, int total)
{
    if (rememberedWidth <= 0 || total <= 0)
        return std::nullopt;
    // The tree gets at most two thirds of the width: a remembered 900 in a 1200 splitter gives a
    // tree of 800 and a grid of 400.
    const int tree = std::min(rememberedWidth, total * 2 / 3);
    return TreeAreaSplit{tree, total - tree};
}
