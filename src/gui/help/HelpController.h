#pragma once

#include <QObject>

class QAction;
class QWidget;
class Workspace;

// The Help menu's links: the home page, a bug report mail, and the about box.
class HelpController : public QObject {
    Q_OBJECT
public:
    HelpController(Workspace& workspace, QWidget* window);

    QAction* homePage;
    QAction* bugReport;
    QAction* about;
};
