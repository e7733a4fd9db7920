#pragma once

#include "editing/NodeForm.h"

#include <QObject>

class CategoryTree;
class DetailsController;
class FolderController;
class QAction;
class QWidget;
class TreeArea;
class Workspace;
struct NodeMenuState;
struct WindowContext;

// Adding and modifying catalogue nodes through the record dialog: new records and
// categories, Modify (also a double click in the grid), a folder-tree file or an opened
// file added to a category.
class EditController : public QObject {
    Q_OBJECT
public:
    explicit EditController(WindowContext& context);

    QAction* addRecord;            // "PDF &File Record..."
    QAction* addCategory;          // "PDF &Catagory..."
    QAction* modify;               // "&Modify..."
    QAction* folderAddToCategory;  // folder menu "&Add to PDF Category..."

    void addNew(NodeFormMode mode);
    void modifySelected();
    // The record dialog for a node as it stands; false when a locked category's password
    // was not given.
    bool modifyNode(int node);
    // The record dialog for a file, in the category with that Id (-1: the person chooses).
    void addFile(const QString& path, int parentId);
    void addSelectedFolderFile();
    void applyMenuState(const NodeMenuState& state);

private:
    // Shows the dialog on the "By Category" page; on OK lists what it stored.
    bool runDialog(const NodeForm& form);

    Workspace& workspace_;
    DetailsController& details_;
    FolderController& folders_;
    CategoryTree* tree_;
    TreeArea* treeArea_;
    QWidget* window_;
};
