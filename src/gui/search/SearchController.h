#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class CatalogueController;
class EditController;
class EncryptionController;
class InfoRefreshController;
class QAction;
class SearchWizard;
class QWidget;
class ViewingController;
class Workspace;

// "&PDF Search Wizard": a new wizard at each opening, its results leading to the viewer,
// the encryption dialog, the record dialog and the catalogue tree.
class SearchController : public QObject {
    Q_OBJECT
public:
    struct Peers {
        ViewingController& viewing;
        EncryptionController& encryption;
        EditController& editing;
        CatalogueController& catalogue;
        InfoRefreshController& infoRefresh;
    };
    SearchController(Workspace& workspace, Peers peers, QWidget* window);

    QAction* searchWizard;

    void openWizard();
    // The wizards are windows of their own: they close with the main window.
    void closeWizards();

private:
    Workspace& workspace_;
    Peers peers_;
    QWidget* window_;
    std::vector<QPointer<SearchWizard>> wizards_;
};
