#pragma once

#include <QObject>

class CategoryTree;
class DetailsController;
class FolderController;
class QAction;
class QMenu;
class TreeArea;
class Workspace;
struct NodeMenuState;
struct WindowContext;

// Viewing PDFs: open, open and add, the recent files, the selected record and its
// reference file, the default PDF and the help file. A file is shown in the inner viewer
// or, with InnerViewer off, by the external viewer program; a viewed file goes to the top
// of the recent list.
class ViewingController : public QObject {
    Q_OBJECT
public:
    explicit ViewingController(WindowContext& context);

    QAction* open;            // "&Open...", Ctrl+O
    QAction* openAdd;         // "Open && &Add To Records...", Ctrl+R
    QMenu* recentFiles;       // "&Recently Files...", rebuilt whenever the File menu opens
    QAction* viewPdf;         // node menu "&View PDF File"
    QAction* folderViewPdf;   // folder menu "&View PDF File"
    QAction* viewRefDefault;  // "With &Default Program"
    QAction* viewRefProgram;  // "With &Specified Program..."
    QAction* setDefaultPdf;
    QAction* viewDefaultPdf;
    QAction* help;  // F1

    // Views a file: message 55 for an invalid one, 35 when the inner viewer cannot show
    // it. True when it is shown (or was already).
    bool viewFile(const QString& path);
    // A file the inner viewer refused for its open password: asks for it.
    bool openWithPassword(const QString& path);
    // Views a file and, when that worked, puts it at the top of the recent list.
    bool viewAndRemember(const QString& path);
    // The node selected on the page shown: on the category page message 5 without one,
    // 63 for a category; on the folder page 5 without one, 64 unless a PDF file.
    void viewSelectedNode();
    void applyMenuState(const NodeMenuState& state);
    void rebuildRecentFiles();

private:
    QString askForPdf() const;
    void openReference(bool withChosenProgram);

    WindowContext& context_;
    Workspace& workspace_;
    DetailsController& details_;
    FolderController& folders_;
    CategoryTree* tree_;
    TreeArea* treeArea_;
};
