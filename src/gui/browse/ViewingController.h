#pragma once

#include <QObject>

class CategoryTree;
class DetailsController;
class QAction;
class QMenu;
class QWidget;
class Workspace;
struct NodeMenuState;

// Viewing PDFs in the inner viewer: open, the recent files, the selected record, the
// default PDF and the help file. A viewed file goes to the top of the recent list.
class ViewingController : public QObject {
    Q_OBJECT
public:
    ViewingController(Workspace& workspace, DetailsController& details, CategoryTree* tree, QWidget* window);

    QAction* open;       // "&Open...", Ctrl+O
    QMenu* recentFiles;  // "&Recently Files...", rebuilt whenever the File menu opens
    QAction* viewPdf;    // node menu "&View PDF File"
    QAction* setDefaultPdf;
    QAction* viewDefaultPdf;
    QAction* help;  // F1

    // Shows a file in the inner viewer; message 55 when it does not open.
    void viewFile(const QString& path);
    // The record selected in the tree: message 5 without one, 63 for a category.
    void viewSelectedNode();
    void applyMenuState(const NodeMenuState& state);
    void rebuildRecentFiles();

private:
    Workspace& workspace_;
    DetailsController& details_;
    CategoryTree* tree_;
};
