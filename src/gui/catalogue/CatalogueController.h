#pragma once

#include "core/CatalogueSession.h"
#include "core/Msg.h"
#include "core/db/CatalogueStore.h"

#include <QObject>

class CategoryTree;
class DetailsController;
class QAction;
class TreeArea;
class Workspace;
struct NodeMenuState;
struct WindowContext;

// The catalogue as a whole: opening it at start, the database commands of the File
// menu, the import of a folder tree, deleting nodes, expanding and collapsing the
// tree, and the exit sequence.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    explicit CatalogueController(WindowContext& context);

    QAction* importDatabase;  // Ctrl+I
    QAction* exportDatabase;  // Ctrl+E
    QAction* restoreDatabase;
    QAction* importLocal;
    QAction* remove;  // node menu "&Delete"
    QAction* expandAll;
    QAction* collapseAll;

    // The start-up order: options, database and catalogue. The window works either way.
    OpenOutcome open();
    OpenOutcome opened() const { return opened_; }
    // On the first show: an empty catalogue that loaded offers the import (question 33).
    void offerImportWhenEmpty();
    // The exit save and the clean-up after it.
    void close();

    void deleteSelectedNode();
    // The "By Category" page with the node selected in the tree and in the details grid.
    void showNode(int node);
    // The import of a folder tree after `question`: 22 from the menu, 33 at start.
    void importFolder(Msg question);
    void applyMenuState(const NodeMenuState& state);
    // The View menu's expand and collapse need nodes.
    void updateViewMenu();

private:
    void setAllExpanded(bool expanded);
    void afterReload(StoreOutcome outcome);

    Workspace& workspace_;
    DetailsController& details_;
    CategoryTree* tree_;
    TreeArea* treeArea_;
    OpenOutcome opened_ = OpenOutcome::NotLoaded;
};
