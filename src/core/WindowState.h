#pragma once

#include <QPoint>

#include <optional>
#include <vector>

class Catalogue;
struct Options;

// What the main window takes back from the options at start, when PreviewPos asks for it.
struct WindowStateToRestore {
    bool restore = false;     // PreviewPos: nothing below applies without it
    std::vector<int> select;  // nodes to select in turn: the parent first, so that a
                              // record shows in its category's listing, then the node
    QPoint position;          // a 0 coordinate keeps the default place
    bool maximized = false;
    bool showTree = true;
    bool categoryPage = true;
};

// The tree area's and the grid's widths in a splitter `total` wide, for a remembered tree
// width (0: none, the splitter keeps its own). A width left on a wider screen still leaves
// the grid a third of a smaller one.
struct TreeAreaSplit {
    int tree = 0;
    int grid = 0;
};
std::optional<TreeAreaSplit> TreeAreaSplitFor(int rememberedWidth, int total);

// LastExplorer beyond the last node selects the last node; an empty tree selects nothing.
WindowStateToRestore WindowStateFrom(const Options& options, const Catalogue& catalogue);
