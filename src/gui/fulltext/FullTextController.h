#pragma once

#include <QObject>

class QAction;
class QWidget;
class ViewingController;
class Workspace;

// The full-text index commands: "F&ull Text Index Manager" and "Full Text Index
// &Optimization".
class FullTextController : public QObject {
    Q_OBJECT
public:
    FullTextController(Workspace& workspace, ViewingController& viewing, QWidget* window);

    QAction* indexManager;
    QAction* indexOptimization;

    void manageIndexes();
    void optimizeIndexes();

private:
    Workspace& workspace_;
    ViewingController& viewing_;
    QWidget* window_;
};
