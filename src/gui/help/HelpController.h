#pragma once

#include <QObject>

class QAction;
struct WindowContext;

// The Help menu's links: the home page, a bug report mail, and the about box.
class HelpController : public QObject {
    Q_OBJECT
public:
    explicit HelpController(WindowContext& context);

    QAction* homePage;
    QAction* bugReport;
    QAction* about;
};
