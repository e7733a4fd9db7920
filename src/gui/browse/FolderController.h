#pragma once

#include "browse/FolderTree.h"

#include <QObject>

#include <optional>

class FolderTreeModel;
class FolderTreeView;
class QAction;
class QWidget;
class TreeArea;
class Workspace;
struct WindowContext;

// The "By Folder" page: the folder tree over the local places and archives, its refresh
// (F5), its menu's enable rules, and the unpacking of an archive when it is expanded, on
// a worker with the progress dialog and Cancel.
class FolderController : public QObject {
    Q_OBJECT
public:
    explicit FolderController(WindowContext& context);
    ~FolderController() override;

    QWidget* view() const;
    FolderTree& tree() { return tree_; }
    const FolderTree::Node* selectedNode() const;

    QAction* refresh;  // "Re&fresh Folder List (F5)"

    // Fills the tree from the local places (message 7 when one cannot be read).
    bool readFolderList();
    // The selected node's file to view: message 5 without one, 64 unless a PDF file.
    std::optional<QString> selectedFileToView() const;
    // Enables the folder menu's items for the selected node.
    void prepareMenu(QAction* viewPdf, QAction* addToCategory, QAction* encrypt, QAction* extract) const;
    void setTreeArea(TreeArea* area) { treeArea_ = area; }

signals:
    // A PDF file of the tree was double-clicked.
    void fileActivated(const QString& path);
    // The menu should open at a place (only over PDF, ZIP and RAR nodes).
    void menuRequested(const QPoint& globalPosition);

private:
    std::optional<FolderTree::Nodes> unpack(FolderTree::Node& archive);

    Workspace& workspace_;
    FolderTree tree_;
    FolderTreeModel* model_;
    FolderTreeView* view_;
    TreeArea* treeArea_ = nullptr;
};
