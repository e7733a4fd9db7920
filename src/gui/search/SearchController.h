#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class SearchWizard;
class QWidget;
class Workspace;
struct WindowContext;

// "&PDF Search Wizard": a new wizard at each opening, its results leading to the viewer,
// the encryption dialog, the record dialog and the catalogue tree.
class SearchController : public QObject {
    Q_OBJECT
public:
    explicit SearchController(WindowContext& context);

    QAction* searchWizard;

    void openWizard();
    // The wizards are windows of their own: they close with the main window.
    void closeWizards();

private:
    WindowContext& context_;
    Workspace& workspace_;
    QWidget* window_;
    std::vector<QPointer<SearchWizard>> wizards_;
};
