#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
struct NodeMenuState;
struct Options;

// Commands whose features are still to come. They stand in their menus with their
// captions, disabled, until their own controller takes them over.
class PlannedCommands : public QObject {
    Q_OBJECT
public:
    explicit PlannedCommands(QWidget* window);

    // Node menu
    QAction *backupTo, *convert;
    // Folder menu
    QAction *folderEncrypt, *folderExtract;
    // Tools menu
    QAction *backupAll, *backupSelected, *duplicateCheck, *validationCheck, *indexManager, *indexOptimization,
        *fullTextSearch, *searchWizard, *convertTools, *merge, *compress, *favourites, *settings;
    // Tray menu
    QMenu* trayFavourites;
    QAction* traySettings;

    // Hints that follow the options read at start.
    void applyOptions(const Options& options);

private:
    QAction* planned(const QString& caption);
};
