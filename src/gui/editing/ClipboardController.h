#pragma once

#include "editing/DropRules.h"

#include <QObject>

class CategoryTree;
class DetailsController;
class FolderController;
class QAction;
class QModelIndex;
class QWidget;
class TreeArea;
class Workspace;
struct NodeMenuState;
struct WindowContext;

// Cut, copy and paste of records through the one-row clipboard, and the drops between
// and within the two trees: moving catalogue nodes, adding a folder-tree file to a
// category, copying a record's file into a folder.
class ClipboardController : public QObject {
    Q_OBJECT
public:
    explicit ClipboardController(WindowContext& context);

    QAction* cut;    // "&Cut"
    QAction* copy;   // "C&opy"
    QAction* paste;  // "&Paste into..."

    void copySelected(bool cutting);
    void pasteIntoSelected();
    // A drag from `source` dropped on a tree: `drop` names the node under the pointer.
    void handleDrop(QObject* source, const DropEnd& drop, HitArea hit);
    void applyMenuState(const NodeMenuState& state);

private:
    void copyFileToFolder(const QString& path, const QString& folder);

    WindowContext& context_;
    Workspace& workspace_;
    DetailsController& details_;
    FolderController& folders_;
    CategoryTree* tree_;
    TreeArea* treeArea_;
    QWidget* window_;
};
