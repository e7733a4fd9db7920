#pragma once

#include <QPoint>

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

// LastExplorer beyond the last node selects the last node; an empty tree selects nothing.
WindowStateToRestore WindowStateFrom(const Options& options, const Catalogue& catalogue);
