#pragma once

#include <QObject>
#include <QPointer>

class DetailsController;
class FullTextSearchDialog;
class QAction;
class QWidget;
class Workspace;
struct WindowContext;

// The full-text commands: "F&ull Text Index Manager", "Full Text Index &Optimization" and
// "Full &Text Search".
class FullTextController : public QObject {
    Q_OBJECT
public:
    explicit FullTextController(WindowContext& context);

    QAction* indexManager;
    QAction* indexOptimization;
    QAction* fullTextSearch;

    // The index manager over `over` (the main window when none is given).
    void manageIndexes(QWidget* over = nullptr);
    void optimizeIndexes();
    // Opens the search dialog, or brings the open one to the front.
    void searchFullText();

private:
    WindowContext& context_;
    Workspace& workspace_;
    DetailsController& details_;
    QPointer<FullTextSearchDialog> search_;
    QWidget* window_;
};
