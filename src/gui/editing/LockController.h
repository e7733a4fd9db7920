#pragma once

#include <QObject>

class CategoryTree;
class DetailsController;
class FolderController;
class QAction;
class TreeArea;
class Workspace;
struct NodeMenuState;
struct WindowContext;

// Category passwords and locks: "&Lock"/"Unlock", asking the password when a locked
// category is expanded, and the Encrypt commands, which give a category's password
// dialog or hand a PDF file to the encryption dialog.
class LockController : public QObject {
    Q_OBJECT
public:
    explicit LockController(WindowContext& context);

    QAction* lock;           // node menu "&Lock" / "Unlock"
    QAction* encrypt;        // node menu "&Encrypt..."
    QAction* folderEncrypt;  // folder menu "E&ncrypt PDF File..."

    // Encrypt on the page shown: messages 5, 36, 64; a category's password dialog.
    void encryptSelected();
    void applyMenuState(const NodeMenuState& state);

private:
    void toggleLock();

    WindowContext& context_;
    Workspace& workspace_;
    DetailsController& details_;
    FolderController& folders_;
    CategoryTree* tree_;
    TreeArea* treeArea_;
};
