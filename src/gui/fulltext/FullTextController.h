#pragma once

#include <QObject>
#include <QPointer>

class DetailsController;
class FullTextSearchDialog;
class QAction;
class QWidget;
class ViewingController;
class Workspace;

// The full-text commands: "F&ull Text Index Manager", "Full Text Index &Optimization" and
// "Full &Text Search".
class FullTextController : public QObject {
    Q_OBJECT
public:
    FullTextController(Workspace& workspace, DetailsController& details, ViewingController& viewing, QWidget* window);

    QAction* indexManager;
    QAction* indexOptimization;
    QAction* fullTextSearch;

    // The index manager over `over` (the main window when none is given).
    void manageIndexes(QWidget* over = nullptr);
    void optimizeIndexes();
    // Opens the search dialog, or brings the open one to the front.
    void searchFullText();

private:
    Workspace& workspace_;
    DetailsController& details_;
    ViewingController& viewing_;
    QPointer<FullTextSearchDialog> search_;
    QWidget* window_;
};
