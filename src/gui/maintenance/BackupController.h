#pragma once

#include <QObject>

class CategoryTree;
class FolderController;
class QAction;
class QWidget;
class Workspace;
struct BackupResult;
struct ExtractionResult;
struct NodeMenuState;
struct WindowContext;

// Copies of the catalogued files into a folder tree ("Backup &All", "&Backup Selected
// Node", "&Backup to...") and the unpacking of an archive of the folder tree into a
// chosen folder ("&Extract Archive File to..."). What could not be copied or unpacked is
// listed in a dialog of its own.
class BackupController : public QObject {
    Q_OBJECT
public:
    explicit BackupController(WindowContext& context);

    QAction* backupAll;
    QAction* backupSelected;
    QAction* backupTo;  // the node menu's
    QAction* extract;   // the folder menu's

    // The tools menu is opening: both backups need the "By Category" page, the selected
    // node's backup a selected node.
    void prepareToolsMenu(bool onCategoryPage);
    void applyMenuState(const NodeMenuState& state);

    void backUpAll();
    void backUpSelected();
    void extractSelectedArchive();

private:
    void report(const BackupResult& result);
    void report(const ExtractionResult& result);

    Workspace& workspace_;
    FolderController& folders_;
    CategoryTree* tree_;
    QWidget* window_;
};
