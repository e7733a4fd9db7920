#pragma once

#include <QObject>

class CategoryTree;
class DetailsController;
class FolderController;
class QAction;
class QWidget;
class TreeArea;
class Workspace;
struct NodeMenuState;

// Category passwords and locks: "&Lock"/"Unlock", asking the password when a locked
// category is expanded, and the Encrypt command's category branch (its PDF branch is
// the PDF encryption's).
class LockController : public QObject {
    Q_OBJECT
public:
    LockController(Workspace& workspace, DetailsController& details, FolderController& folders, CategoryTree* tree,
                   TreeArea* treeArea, QWidget* window);

    QAction* lock;     // node menu "&Lock" / "Unlock"
    QAction* encrypt;  // node menu "&Encrypt..."

    // Encrypt on the page shown: messages 5, 36, 64; a category's password dialog.
    void encryptSelected();
    void applyMenuState(const NodeMenuState& state);

private:
    void toggleLock();

    Workspace& workspace_;
    DetailsController& details_;
    FolderController& folders_;
    CategoryTree* tree_;
    TreeArea* treeArea_;
};
